#pragma once

#include <windows.h>

#include "core/model/font_look.h"

namespace cp {

// The LOGFONTW that a font record is realised with: height, width, escapement, orientation,
// weight, italic, underline, strikeout and face as the record states them (height and width
// times the scale, in device pixels), the other five bytes replaced: DEFAULT_CHARSET,
// OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH.
LOGFONTW logfont_of(const FontLook& font, double scale);

// A font realised: the record, or the default GUI font for no record or a record that Windows
// cannot make a font of. Deleted when this goes, unless it is the stock font.
class GdiFont {
 public:
  GdiFont(const FontLook& font, double scale);
  ~GdiFont();
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;

  HFONT handle() const { return font_; }

 private:
  HFONT font_ = nullptr;
  bool owned_ = false;
};

}  // namespace cp
