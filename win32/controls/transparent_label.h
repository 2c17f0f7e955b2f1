#pragma once

#include <windows.h>

#include <string>

#include "win32/controls/caption_painter.h"
#include "win32/controls/control_window.h"

namespace cp {

// A prompt character: a child window (WS_EX_TRANSPARENT, WS_CHILD | WS_CLIPSIBLINGS, a class
// with the null brush) that draws only the glyphs of its caption and paints no background, so
// the picture under it shows around and between the strokes. Every set of one of its
// properties, and every move, refreshes it: the windows under its box repaint that area back to
// front before it draws its caption again, so that no stroke of an old caption stays.
class TransparentLabel : public CustomControl {
 public:
  explicit TransparentLabel(HWND parent);

  void set_caption(const std::wstring& caption);
  const std::wstring& caption() const { return caption_; }
  void set_style(const CaptionStyle& style);
  const CaptionStyle& style() const { return style_; }

  void paint(HDC dc, double scale) override;

  // Repaints, at once, every window under the label's box from the top ancestor (the first
  // popup or parentless window up the chain) down, then the label itself.
  void refresh();

 protected:
  LRESULT handle(UINT message, WPARAM w_param, LPARAM l_param) override;

 private:
  std::wstring caption_;
  CaptionStyle style_;
};

}  // namespace cp
