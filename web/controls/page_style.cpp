/*
 * Turns stored fonts and colours into the CSS text and 0xRRGGBB values that the page's style calls
 * take.
 */
#include "web/controls/page_style.h"

#include "core/model/font.h"
#include "core/model/value.h"

namespace cp {
namespace {

// The default GUI font's Chinese characters come from the face that stands in for the desktop's
// user-interface face.
constexpr std::string_view kDefaultFamilies =
    "system-ui, \"WenQuanYi Micro Hei\", \"Microsoft YaHei\", sans-serif";
// A button face on the desktop's classic light scheme.
constexpr int kButtonFaceRgb = 0xF0F0F0;

std::string quoted(std::string_view face) {
  std::string result = "\"";
  for (char c : face) {
    // Escapes quotes and backslashes, so a face named My "Face" stays one CSS string.
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + "\"";
}

std::string families(const std::string& face) {
  std::string list = quoted(face);
  // Every matching entry adds its substitutes, in table order, after the declared face.
  for (const FaceSubstitutes& each : face_substitutes()) {
    if (each.face != face) continue;
    for (std::string_view substitute : each.substitutes) list += ", " + quoted(substitute);
  }
  return list + ", sans-serif";
}

}  // namespace

std::string css_font(const FontLook& font) {
  // An italic font of weight 700 at 16 pixels with no face gives "italic 700 16px " followed by
  // the default families.
  return std::string(font.italic ? "italic " : "") + std::to_string(font.weight) + " " +
         std::to_string(font.pixel_height) + "px " +
         (font.face.empty() ? std::string(kDefaultFamilies) : families(font.face));
}

std::string css_decoration(const FontLook& font) {
  if (font.underline && font.strikeout) return "underline line-through";
  if (font.underline) return "underline";
  if (font.strikeout) return "line-through";
  return "none";
}

int page_rgb(std::int32_t colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  if (bits == kButtonFace) return kButtonFaceRgb;
  // Swaps the low and third bytes: 0x00332211 becomes 0x112233.
  return static_cast<int>((bits & 0xFF) << 16 | (bits & 0xFF00) | (bits >> 16 & 0xFF));
}

}  // namespace cp
