#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/picture/shared_picture.h"

namespace cp {

using WindowNumber = std::uint32_t;
using ElementNumber = std::uint32_t;  // a window's own element number, or a control number

// Texts and fonts are byte strings; integers, truth values and colours are 32-bit integers;
// pictures hold their file's bytes and what they decode to. Every read and write copies the
// value; a picture's copy shares its immutable bytes and decoded result.
using Value = std::variant<std::int32_t, std::string, SharedPicture>;

// Colours are 0x00BBGGRR; this marker stands for the desktop's button-face colour.
inline constexpr std::uint32_t kButtonFace = 0xFF000000u;

inline constexpr std::int32_t colour_value(std::uint32_t bgr) {
  return static_cast<std::int32_t>(bgr);
}

// #RRGGBB as written in the window tables, as a stored colour value.
inline constexpr std::int32_t rgb(std::uint32_t rrggbb) {
  return colour_value(((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF));
}

inline std::int32_t as_int(const Value& value) {
  const auto* number = std::get_if<std::int32_t>(&value);
  return number ? *number : 0;
}

// The bytes of a text, font or picture value.
inline std::string as_text(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* picture = std::get_if<SharedPicture>(&value)) return picture->text();
  return {};
}

// A picture value, or a new one made of the bytes of a text value.
inline SharedPicture as_picture(Value value) {
  if (auto* picture = std::get_if<SharedPicture>(&value)) return std::move(*picture);
  if (auto* text = std::get_if<std::string>(&value)) return SharedPicture(std::string_view(*text));
  return {};
}

}  // namespace cp
