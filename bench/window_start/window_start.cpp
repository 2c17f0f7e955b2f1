// Starts a program and waits, without polling, until the X server maps a window whose title
// starts with the given text: prints the milliseconds from the start to that moment and the
// program's resident memory then, in KiB, and ends the program. tools/measure-startup.sh runs it.
//   window-start TITLE PROGRAM [ARGUMENT...]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
  Owned<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string text_property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property) {
  Owned<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          x, xcb_get_property(x, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
      &std::free);
  if (!reply) return {};
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// The window or one of its descendants (a window manager's frame holds the program's window)
// has a title that starts with the text.
bool has_title(xcb_connection_t* x, xcb_window_t window, const std::string& title,
               xcb_atom_t net_wm_name) {
  if (text_property(x, window, net_wm_name).starts_with(title) ||
      text_property(x, window, XCB_ATOM_WM_NAME).starts_with(title)) {
    return true;
  }
  Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr),
                                     &std::free);
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    if (has_title(x, children[i], title, net_wm_name)) return true;
  }
  return false;
}

pid_t start(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(argv[0], argv);
    _exit(127);
  }
  return pid;
}

long resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// The display, tried for up to two seconds: a virtual server started just before may not take
// connections yet, although it said it was ready.
xcb_connection_t* connect_to_display() {
  int error = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    error = xcb_connection_has_error(x);
    if (error == 0) return x;
    xcb_disconnect(x);
    usleep(20'000);
  }
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "window-start: no X display (DISPLAY=%s, xcb error %d)\n",
               display ? display : "", error);
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window-start TITLE PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const std::string title = argv[1];
  xcb_connection_t* x = connect_to_display();
  if (!x) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t net_wm_name = atom(x, "_NET_WM_NAME");
  xcb_flush(x);

  alarm(60);  // a program that never shows the window ends this one too
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = start(argv + 2);
  while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
    const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
    const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
    std::free(event);
    if (!mapped || !has_title(x, window, title, net_wm_name)) continue;
    const auto shown = std::chrono::steady_clock::now();
    const long kib = resident_kib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("%.1f %ld\n", std::chrono::duration<double, std::milli>(shown - started).count(),
                kib);
    return 0;
  }
  kill(pid, SIGTERM);
  return 1;
}
