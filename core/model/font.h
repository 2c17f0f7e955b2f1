#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cp {

// A font value is a 60-byte record laid out like the desktop font record LOGFONTA: five 32-bit
// little-endian integers, eight single bytes, and a 32-byte NUL-terminated face name (in the
// program's text encoding). Character set, precisions, quality and pitch bytes are stored but
// never used when the font is realised.
struct FontRecord {
  std::int32_t height = 0;  // negative: the character (em) height in pixels
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  std::string face;
};

inline constexpr std::size_t kFontRecordSize = 60;

std::string font_bytes(const FontRecord& font);

// The record a font value holds; none for a value that is not exactly 60 bytes.
std::optional<FontRecord> parse_font(std::string_view bytes);

// Where a face draws its lines, in ems: the stroke's thickness, and its middle's distance under
// the baseline (the face's stated position less half the stroke).
struct FaceLines {
  double thickness = 0;
  double underline = 0;
};

// The faces that stand in for a declared face where it is not installed, best first: the free
// faces that Debian ships with the same glyph style, then the desktop's own names. The lines are
// the first stand-in's, from its tables.
struct FaceSubstitutes {
  std::string_view face;
  std::span<const std::string_view> substitutes;
  FaceLines lines;
};
std::span<const FaceSubstitutes> face_substitutes();

// The lines of a face: its first stand-in's, or those of the default GUI font's Chinese face
// (WenQuanYi Micro Hei) for a face without stand-ins.
FaceLines face_lines(std::string_view face);

}  // namespace cp
