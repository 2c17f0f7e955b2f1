/*
 * Runs the program's window system on a web page through the page's cpw_ calls. Windows become
 * PageWindow frames, and controls come from create_page_control on the parent's page surface.
 * Timers, the busy cursor and popup menus go straight to the page. Tasks are handed over as
 * heap-allocated functions that the page runs later. The main loop is made lazily by whichever of
 * run_main_loop or quit comes first, so both act on the same loop object. quit stores the exit
 * code, and run_main_loop reports it to the page once the loop's run returns.
 */
#include "web/runtime/page_window_system.h"

#include "web/bridge/page.h"
#include "web/controls/form_controls.h"
#include "web/runtime/page_window.h"

namespace cp {
namespace {

// A wait of the page that the program ends itself.
class PageEventLoop : public EventLoop {
 public:
  // run waits in the page under this loop's token; quit ends the wait for the same token.
  void run() override { cpw_loop_run(token_); }
  void quit() override { cpw_loop_quit(token_); }

 private:
  // Each loop takes its own token from the page when it is constructed, so nested loops stay
  // apart.
  int token_ = cpw_loop_begin();
};

// An element of the page that is never shown; the page removes it when the surface is destroyed.
class HiddenSurface : public NativeSurface, public PageSurface {
 public:
  ~HiddenSurface() override { cpw_element_remove(element_); }
  int element() const override { return element_; }

 private:
  int element_ = cpw_window_hidden_surface();
};

// Every parent this system is asked to put controls on must also be a PageSurface; a reference
// dynamic_cast throws std::bad_cast otherwise.
PageSurface& surface_of(NativeSurface& surface) { return dynamic_cast<PageSurface&>(surface); }

}  // namespace

// A posted task is a turn after a zero delay.
void PageWindowSystem::post(std::function<void()> task) { after({}, std::move(task)); }

void PageWindowSystem::after(std::chrono::milliseconds delay, std::function<void()> turn) {
  // The page owns the task until it runs it (cpw_on_task).
  cpw_later(static_cast<int>(delay.count()), new std::function<void()>(std::move(turn)));
}

// Each time something comes back from the worker, the caller looks again.
void PageWindowSystem::hold_until(const std::function<bool()>& done) {
  while (!done()) cpw_hold();
}

std::unique_ptr<NativeWindow> PageWindowSystem::create_window(const ElementDecl& self,
                                                              const WindowFrame& frame,
                                                              NativeWindow*, WindowEvents& events) {
  return std::make_unique<PageWindow>(self, frame, events);
}

std::unique_ptr<NativeControl> PageWindowSystem::create_control(const ElementDecl& element,
                                                                NativeSurface& parent,
                                                                ElementEvents& events,
                                                                DecodeQueue& pipeline) {
  return create_page_control(element, surface_of(parent), events, pipeline);
}

std::unique_ptr<NativeSurface> PageWindowSystem::create_hidden_surface() {
  return std::make_unique<HiddenSurface>();
}

std::unique_ptr<EventLoop> PageWindowSystem::make_loop() {
  return std::make_unique<PageEventLoop>();
}

int PageWindowSystem::run_main_loop() {
  if (!main_loop_) main_loop_ = make_loop();
  main_loop_->run();
  cpw_program_ended(exit_code_);
  return exit_code_;
}

void PageWindowSystem::quit(int exit_code) {
  exit_code_ = exit_code;
  // A quit that comes before the loop runs still makes the loop, so run_main_loop then uses this
  // same object instead of a new one.
  if (!main_loop_) main_loop_ = make_loop();
  main_loop_->quit();
}

void PageWindowSystem::set_busy(bool busy) { cpw_set_busy(busy); }

std::optional<std::size_t> PageWindowSystem::choose(std::span<const MenuEntry> entries, Point at,
                                                    NativeWindow&) {
  // Entries are joined with newlines, and a disabled entry starts with a tab. For example, "Open"
  // and a disabled "Save" give "Open\n\tSave".
  std::string lines;
  for (const MenuEntry& entry : entries) {
    if (!lines.empty()) lines += '\n';
    if (!entry.enabled) lines += '\t';
    lines += entry.text;
  }
  const int chosen = cpw_menu(lines.c_str(), at.x, at.y);
  // The page answers with the index of the chosen line; a negative index or one past the last
  // entry counts as no choice.
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= entries.size()) return std::nullopt;
  return static_cast<std::size_t>(chosen);
}

}  // namespace cp
