/*
 * Turns a font property value into the FontLook that front ends draw. parse_font decodes the
 * record, em_pixels derives the em height and the weight is normalised. estimated_lines then
 * scales the face's em-relative line metrics from face_lines to pixels.
 */
#include "core/model/font_look.h"

#include <algorithm>
#include <cmath>

#include "core/model/font.h"

namespace cp {
namespace {

// A positive height includes the internal leading, about a fifth of it for these faces.
int em_pixels(std::int32_t height) {
  // Height 15 gives 15 * 4 / 5 = 12, and height -16 gives 16. A height of 0 or 1 yields 0 pixels
  // and so falls back to kGuiFontPixels.
  const int pixels = height < 0 ? -height : height * 4 / 5;
  return pixels > 0 ? pixels : kGuiFontPixels;
}

}  // namespace

FontLook font_look(std::string_view font_value) {
  const auto record = parse_font(font_value);
  // A value that is not exactly 60 bytes gives the default look, with gui_font true.
  if (!record) return {};
  // A weight of 0 or below becomes 400, and anything above 1000 becomes 1000.
  return {.gui_font = false,
          .face = record->face,
          .pixel_height = em_pixels(record->height),
          .weight = record->weight > 0 ? std::clamp(record->weight, 1, 1000) : 400,
          .italic = record->italic,
          .underline = record->underline,
          .strikeout = record->strikeout,
          .record_height = record->height,
          .width = record->width,
          .escapement = record->escapement,
          .orientation = record->orientation};
}

FontLines estimated_lines(const FontLook& font) {
  const FaceLines lines = face_lines(font.face);
  const double em = font.pixel_height;
  // For a 12-pixel AR PL face the thickness is 12 * 50 / 1024, about 0.59, raised to 1. The
  // underline is 12 * 124 / 1024, about 1.45, rounded up to 2 and then moved to 2.5.
  return {.thickness = std::max(1.0, em * lines.thickness),
          .underline = std::ceil(em * lines.underline) + 0.5};
}

}  // namespace cp
