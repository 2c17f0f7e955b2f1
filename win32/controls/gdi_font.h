#pragma once

#include <windows.h>

#include <string_view>

#include "core/model/font.h"

namespace cp {

// The LOGFONTW that a stored font record is realised with: height, width, escapement,
// orientation, weight, italic, underline, strikeout and face as stored (the height times the
// scale, in device pixels), the other five bytes replaced: DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
// CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH.
LOGFONTW logfont_of(const FontRecord& record, double scale);

// A font realised from a font value: the stored record, or the default GUI font for no font,
// a value that is not 60 bytes, or a record that Windows cannot make a font of. Deleted when
// this goes, unless it is the stock font.
class GdiFont {
 public:
  GdiFont(std::string_view font_value, double scale);
  ~GdiFont();
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;

  HFONT handle() const { return font_; }

 private:
  HFONT font_ = nullptr;
  bool owned_ = false;
};

}  // namespace cp
