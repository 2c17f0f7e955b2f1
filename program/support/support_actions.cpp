/*
 * Handlers of the support window's buttons and of its close event. Each button does its one
 * action, then calls leave, which destroys the support window. The addresses come from the
 * CP_*_URL macros.
 */
#include "program/support/support_actions.h"

#include "program/names/support_window.h"

namespace cp {
namespace {

constexpr std::string_view kDefaultTitle = "信息：";

// Returns nullopt so that each handler can end with return leave(host).
std::optional<bool> leave(Host& host) {
  host.destroy_window(support_window::kWindow);
  return std::nullopt;
}

}  // namespace

std::string_view home_page_address() { return CP_HOME_PAGE_URL; }
std::string_view browser_download_address() { return CP_BROWSER_URL; }
std::string_view viewer_download_address() { return CP_VIEWER_URL; }

// Answers false to every close request; the other handlers answer nullopt.
std::optional<bool> refuse_to_close(Host&, ElementNumber) { return false; }

std::optional<bool> copy_home_page(Host& host, ElementNumber) {
  // The box says the address was copied whether or not the clipboard took it.
  host.platform().set_clipboard_text(home_page_address());
  host.platform().message_box("大感谢", "主页网址已经复制,把常用浏览器的主页改成这个就好了~",
                              MessageIcon::Information);
  return leave(host);
}

std::optional<bool> download_browser(Host& host, ElementNumber) {
  host.platform().open_address(browser_download_address());
  return leave(host);
}

std::optional<bool> download_viewer(Host& host, ElementNumber) {
  host.platform().open_address(viewer_download_address());
  return leave(host);
}

std::optional<bool> go_away(Host& host, ElementNumber) {
  Platform& platform = host.platform();
  // The four boxes are shown in this order, and only then is the window destroyed.
  platform.message_box("(┬＿┬) ", "(┬＿┬) 写软件真的不容易...", MessageIcon::Error);
  platform.message_box(kDefaultTitle, "算啦,软件还是给你用吧", MessageIcon::Information);
  platform.message_box(kDefaultTitle, "谁让我是个好人 (′ε｀)", MessageIcon::Information);
  platform.message_box(kDefaultTitle, "啥时候发了再打赏点也不迟啊~~~  (′ε｀)",
                       MessageIcon::Information);
  return leave(host);
}

}  // namespace cp
