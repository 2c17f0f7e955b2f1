#pragma once

#include <windows.h>

#include <memory>

#include "win32/controls/control_window.h"
#include "win32/controls/gdi_font.h"

namespace cp {

// A control that is one of Windows' own (BUTTON, EDIT), subclassed so that it can take part as
// a container or see its own messages first; it paints itself, into a rendering too (WM_PRINT).
class SystemControl : public ControlWindow {
 public:
  ~SystemControl() override;

  void set_font(const FontLook& font);
  void paint(HDC dc, double scale) override;

 protected:
  SystemControl(const wchar_t* window_class, DWORD ex_style, DWORD style, HWND parent);
  // Every message of the window, before the system's own procedure (call_system) sees it.
  virtual LRESULT handle(UINT message, WPARAM w_param, LPARAM l_param);
  LRESULT call_system(UINT message, WPARAM w_param, LPARAM l_param);
  // Sets or clears style bits and has the control drawn again.
  void set_style_bits(DWORD mask, DWORD bits);

 private:
  static LRESULT CALLBACK subclass(HWND window, UINT message, WPARAM w_param, LPARAM l_param,
                                   UINT_PTR id, DWORD_PTR self);

  std::unique_ptr<GdiFont> font_;
};

}  // namespace cp
