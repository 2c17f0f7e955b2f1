#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "win32/controls/caption_painter.h"
#include "win32/controls/colour.h"
#include "win32/controls/control_window.h"

namespace cp {

// An opaque text field: its background colour, then its caption as a transparent label draws
// it; its frame (border styles 0 to 5) drawn by Windows from its window styles.
class Label : public CustomControl {
 public:
  explicit Label(HWND parent);

  void set_caption(const std::wstring& caption);
  void set_style(const CaptionStyle& style);
  void set_background(std::int32_t colour);
  void set_border_style(int style);

  void paint(HDC dc, double scale) override;

 private:
  std::wstring caption_;
  CaptionStyle style_;
  std::unique_ptr<SolidBrush> background_;
};

}  // namespace cp
