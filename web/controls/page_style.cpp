#include "web/controls/page_style.h"

#include <algorithm>

#include "core/model/font.h"
#include "core/model/value.h"

namespace cp {
namespace {

// The classic dialog font of Chinese desktops is 12 pixels high; its Chinese characters come
// from the face that stands in for the desktop's user-interface face.
constexpr std::string_view kDefaultFont =
    "12px system-ui, \"WenQuanYi Micro Hei\", \"Microsoft YaHei\", sans-serif";
// A button face on the desktop's classic light scheme.
constexpr int kButtonFaceRgb = 0xF0F0F0;

std::string quoted(std::string_view face) {
  std::string result = "\"";
  for (char c : face) {
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + "\"";
}

std::string families(const std::string& face) {
  std::string list = quoted(face);
  for (const FaceSubstitutes& each : face_substitutes()) {
    if (each.face != face) continue;
    for (std::string_view substitute : each.substitutes) list += ", " + quoted(substitute);
  }
  return list + ", sans-serif";
}

}  // namespace

std::string css_font(const std::string& font) {
  const auto record = parse_font(font);
  if (!record || record->face.empty()) return std::string(kDefaultFont);
  // A negative height is the em height in pixels; a positive one includes the internal
  // leading, about a fifth of it for these faces.
  int height = record->height < 0 ? -record->height : record->height * 4 / 5;
  if (height <= 0) height = 12;
  const int weight = record->weight > 0 ? std::clamp(record->weight, 1, 1000) : 400;
  return std::string(record->italic ? "italic " : "") + std::to_string(weight) + " " +
         std::to_string(height) + "px " + families(record->face);
}

int page_rgb(std::int32_t colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  if (bits == kButtonFace) return kButtonFaceRgb;
  return static_cast<int>((bits & 0xFF) << 16 | (bits & 0xFF00) | (bits >> 16 & 0xFF));
}

}  // namespace cp
