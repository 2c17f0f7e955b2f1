/*
 * A custom child window that paints its caption on an opaque background. Each setter stores its
 * value and invalidates the window, and `paint` fills the background brush, then draws the caption
 * with the shared caption painter. The frame comes from window styles set by `apply_border_style`.
 */
#include "win32/controls/label.h"

#include "win32/controls/border_style.h"
#include "win32/platform/window_class.h"

namespace cp {
namespace {

constexpr wchar_t kClassName[] = L"CaptchaPrankLabel";

}  // namespace

Label::Label(HWND parent)
    : background_(std::make_unique<SolidBrush>(resolved_colour(colour_value(kButtonFace)))) {
  register_window_class(
      {.name = kClassName, .procedure = procedure, .style = CS_HREDRAW | CS_VREDRAW});
  // The window is created with no extended style and WS_CLIPSIBLINGS.
  create_child(this, kClassName, 0, WS_CLIPSIBLINGS, parent);
}

void Label::set_caption(const std::wstring& caption) {
  caption_ = caption;
  SetWindowTextW(hwnd(), caption_.c_str());
  // No erase is asked for, because `paint` fills the whole client area itself.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void Label::set_style(const CaptionStyle& style) {
  style_ = style;
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void Label::set_background(std::int32_t colour) {
  background_ = std::make_unique<SolidBrush>(resolved_colour(colour));
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void Label::set_border_style(int style) { apply_border_style(hwnd(), style); }

void Label::paint(HDC dc, double scale) {
  // The client rectangle is taken at the scale being painted, so the same code serves whatever
  // scale `paint` is given.
  const RECT client = client_at(scale);
  FillRect(dc, &client, background_->handle());
  draw_caption(dc, client, caption_, style_, scale);
}

}  // namespace cp
