/*
 * A custom child window that draws only its caption's glyphs over whatever is beneath it. It
 * ignores WM_ERASEBKGND. Whenever its caption or style is set, or the window moves, `refresh` has
 * every shown window under its box repaint that area at once, from the top ancestor down, and then
 * invalidates the label so it draws on top.
 */
#include "win32/controls/transparent_label.h"

#include <vector>

#include "win32/platform/window_class.h"

namespace cp {
namespace {

constexpr wchar_t kClassName[] = L"CaptchaPrankTransparentLabel";

HWND top_ancestor(HWND window) {
  // Climbs parents until it reaches a popup, a window without a parent, or a window whose parent
  // is the desktop.
  while (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_POPUP)) {
    HWND parent = GetParent(window);
    if (!parent || parent == GetDesktopWindow()) break;
    window = parent;
  }
  return window;
}

// The shown windows under `parent`, each after its own descendants, siblings from the top of
// the stacking order to the bottom.
void collect_shown(HWND parent, std::vector<HWND>& windows) {
  // GW_CHILD gives the topmost child and GW_HWNDNEXT steps down the z-order; each window is pushed
  // after its descendants.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    collect_shown(child, windows);
    windows.push_back(child);
  }
}

RECT screen_rect_of_client(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  // Maps both corners, the rectangle's two points, into screen coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

}  // namespace

TransparentLabel::TransparentLabel(HWND parent) {
  register_window_class({.name = kClassName,
                         .procedure = procedure,
                         .style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                         .background = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))});
  create_child(this, kClassName, WS_EX_TRANSPARENT, WS_CLIPSIBLINGS, parent);
}

void TransparentLabel::set_caption(const std::wstring& caption) {
  caption_ = caption;
  SetWindowTextW(hwnd(), caption_.c_str());
  refresh();
}

void TransparentLabel::set_style(const CaptionStyle& style) {
  style_ = style;
  refresh();
}

void TransparentLabel::paint(HDC dc, double scale) {
  const RECT client = client_at(scale);
  draw_caption(dc, client, caption_, style_, scale);
}

void TransparentLabel::refresh() {
  // A window that does not exist or is hidden has nothing to refresh.
  if (!hwnd() || !IsWindowVisible(hwnd())) return;
  HWND top = top_ancestor(hwnd());
  const RECT box = screen_rect_of_client(hwnd());
  RECT in_top = box;
  // The label's screen box is mapped into the top ancestor's client coordinates, then invalidated
  // with erase and painted at once.
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&in_top), 2);
  InvalidateRect(top, &in_top, TRUE);
  UpdateWindow(top);
  std::vector<HWND> under;
  collect_shown(top, under);
  // Walking the list backwards gives siblings from bottom to top, each parent before its
  // descendants, so the repainting goes back to front.
  for (auto window = under.rbegin(); window != under.rend(); ++window) {
    RECT area{};
    RECT window_box{};
    GetWindowRect(*window, &window_box);
    // Windows that do not overlap the label's box are skipped; the overlap is then turned into
    // that window's coordinates.
    if (!IntersectRect(&area, &window_box, &box)) continue;
    MapWindowPoints(nullptr, *window, reinterpret_cast<POINT*>(&area), 2);
    // RDW_ERASENOW and RDW_UPDATENOW paint before the next window is handled, which keeps the
    // back-to-front order.
    RedrawWindow(*window, &area, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW);
  }
  // The label is invalidated last, without erase, so its caption is drawn over the restored area.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT TransparentLabel::handle(UINT message, WPARAM w_param, LPARAM l_param) {
  switch (message) {
    case WM_MOVE:
      refresh();
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased without drawing anything.
      return 1;  // nothing: the picture under it stays
    default:
      return CustomControl::handle(message, w_param, l_param);
  }
}

}  // namespace cp
