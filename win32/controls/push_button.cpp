/*
 * Wraps a system push button that fires the clicked event on BN_CLICKED. The default state is kept
 * in `is_default_` and applied with BM_SETSTYLE, while alignment changes rewrite the button's
 * style bits.
 */
#include "win32/controls/push_button.h"

#include "core/model/kind.h"

namespace cp {

PushButton::PushButton(HWND parent, bool tab_stop, EventSink fire)
    : SystemControl(
          L"BUTTON", 0,
          BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER | (tab_stop ? WS_TABSTOP : 0),
          parent),
      fire_(std::move(fire)) {}

void PushButton::set_caption(const std::wstring& caption) {
  SetWindowTextW(hwnd(), caption.c_str());
}

void PushButton::set_default(bool is_default) {
  is_default_ = is_default;
  // The TRUE argument has the button redrawn with the new frame.
  SendMessageW(hwnd(), BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void PushButton::set_alignment(int h_align, int v_align) {
  // Any value other than 0 or 2 centres, in both directions.
  const DWORD h = h_align == 0 ? BS_LEFT : h_align == 2 ? BS_RIGHT : BS_CENTER;
  const DWORD v = v_align == 0 ? BS_TOP : v_align == 2 ? BS_BOTTOM : BS_VCENTER;
  // BS_CENTER covers both horizontal bits and BS_VCENTER both vertical ones, so the mask clears
  // the old alignment.
  set_style_bits(BS_CENTER | BS_VCENTER, h | v);
}

std::optional<LRESULT> PushButton::command(WORD code) {
  // Only clicks are handled; any other code returns no result.
  if (code != BN_CLICKED) return std::nullopt;
  if (fire_) fire_(event::kClicked);
  return 0;
}

}  // namespace cp
