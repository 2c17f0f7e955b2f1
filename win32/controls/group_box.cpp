/*
 * Wraps the system group-box BUTTON with its own background brush. The brush starts as the
 * button-face colour and is replaced by `set_colours`. `handle` first lets `reflect_to_child`
 * answer notifications meant for children, then erases with the brush, then passes everything else
 * to the system procedure.
 */
#include "win32/controls/group_box.h"

namespace cp {

GroupBox::GroupBox(HWND parent)
    : SystemControl(L"BUTTON", WS_EX_CONTROLPARENT, BS_GROUPBOX, parent),
      background_(std::make_unique<SolidBrush>(resolved_colour(colour_value(kButtonFace)))) {}

void GroupBox::set_caption(const std::wstring& caption) { SetWindowTextW(hwnd(), caption.c_str()); }

void GroupBox::set_alignment(int align) {
  // BS_CENTER is the union of the BS_LEFT and BS_RIGHT bits, so this mask clears any earlier
  // alignment before setting the new one.
  set_style_bits(BS_CENTER, align == 1 ? BS_CENTER : align == 2 ? BS_RIGHT : BS_LEFT);
}

void GroupBox::set_colours(std::int32_t text, std::int32_t background) {
  text_ = resolved_colour(text);
  background_ = std::make_unique<SolidBrush>(resolved_colour(background));
  InvalidateRect(hwnd(), nullptr, TRUE);
}

HBRUSH GroupBox::colours(HDC dc) {
  SetTextColor(dc, text_);
  SetBkColor(dc, background_->colour());
  return background_->handle();
}

LRESULT GroupBox::handle(UINT message, WPARAM w_param, LPARAM l_param) {
  LRESULT reflected = 0;
  // A message taken by `reflect_to_child` returns the result it produced and goes no further.
  if (reflect_to_child(message, w_param, l_param, reflected)) return reflected;
  if (message == WM_ERASEBKGND) {
    RECT client{};
    GetClientRect(hwnd(), &client);
    // The whole client area is filled with the box's own brush, and 1 reports the background as
    // erased.
    FillRect(reinterpret_cast<HDC>(w_param), &client, background_->handle());
    return 1;
  }
  return call_system(message, w_param, l_param);
}

}  // namespace cp
