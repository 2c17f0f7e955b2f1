/*
 * Turns a saved BMP into a PNG that a chat accepts. The bytes are checked by their content,
 * decoded, encoded again without alpha, and the name's extension is replaced. Any other format, a
 * failed decode, an empty encoding or an allocation failure gives an empty ChatPicture.
 */
#include "core/picture/chat_picture.h"

#include <new>
#include <variant>

#include "core/decode/formats.h"
#include "core/picture/png_encoder.h"

namespace cp {
namespace {

// Only a dot after the last slash counts, so "a.d/pic" becomes "a.d/pic.png" and "a/b.bmp" becomes
// "a/b.png".
std::string png_name(const std::string& name) {
  const auto dot = name.find_last_of('.');
  const auto slash = name.find_last_of('/');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? name.substr(0, dot) : name) + ".png";
}

}  // namespace

ChatPicture chat_picture_of(const std::string& name, std::span<const std::uint8_t> file) {
  if (decode::recognise(file) != decode::Format::Bmp) return {};
  try {
    const decode::Result result = decode::decode_bmp(file);
    const auto* decoded = std::get_if<decode::Decoded>(&result);
    if (!decoded) return {};
    std::vector<std::uint8_t> png = encode_png_rgb(decoded->still);
    if (png.empty()) return {};
    return {png_name(name), std::move(png)};
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace cp
