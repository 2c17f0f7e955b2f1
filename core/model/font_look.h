#pragma once

#include <string>
#include <string_view>

namespace cp {

// The classic dialog font of Chinese desktops is 9 points, 12 pixels high: the default GUI
// font's height, and the height of a record that states none.
inline constexpr int kGuiFontPixels = 12;
// From this weight on a font is bold: a face without a bold of its own is emboldened.
inline constexpr int kBoldWeight = 700;

// A font value as every front end draws it: the record's face, height, weight and styles under
// one rule, or the desktop's default GUI font. A front end realises this and decides nothing.
struct FontLook {
  bool gui_font = true;  // no record: the desktop's default GUI font, its size and styles below
  std::string face;      // the declared face (its stand-ins: face_substitutes); empty: the default
  int pixel_height = kGuiFontPixels;  // the em height in pixels, internal leading excluded
  int weight = 400;                   // 1 to 1000
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  // As the record states them, for a toolkit that realises the record itself (GDI): the height
  // (negative the em height, positive the cell height with its internal leading, 0 the face's
  // own), the average character width (0 the face's own), and the escapement and orientation
  // (tenths of a degree). The other toolkits draw neither width nor angles.
  int record_height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;

  bool operator==(const FontLook&) const = default;
};

// The look of a font value: a 60-byte record's, or the default GUI font's for anything else.
FontLook font_look(std::string_view font_value);

// Where an underline and a strike-out go for a toolkit that cannot ask the face for its own
// lines (a canvas), in pixels: as the face's stand-in places them (face_lines), rounded as the
// desktop rounds them.
struct FontLines {
  double thickness = 1;  // at least a pixel
  // From the baseline down to the underline's middle, moved down to the middle of a pixel row so
  // that it keeps clear of the glyphs; the toolkit then keeps it within the face's descent (no
  // lower than half a pixel above the descent's end) where it is not below the descent already.
  double underline = 0;
  // The strike-out's middle is a third of the face's ascent above the baseline.
};
FontLines estimated_lines(const FontLook& font);

}  // namespace cp
