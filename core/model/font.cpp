#include "core/model/font.h"

#include <algorithm>

namespace cp {
namespace {

constexpr std::size_t kFaceOffset = 28;
constexpr std::size_t kFaceSize = 32;

// Writes the least significant byte first. There is no bounds check, so out must already hold at
// least offset + 4 bytes; font_bytes sizes it to the full record first.
void put_int(std::string& out, std::size_t offset, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::int32_t get_int(std::string_view in, std::size_t offset) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // The cast to unsigned char before widening keeps a byte of 0x80 or more from sign-extending.
    // Without it, a byte 0xFF read as char -1 would turn into 0xFFFFFFFF and set every higher bit.
    bits |= std::uint32_t{static_cast<unsigned char>(in[offset + i])} << (8 * i);
  }
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::string font_bytes(const FontRecord& font) {
  std::string out(kFontRecordSize, '\0');
  put_int(out, 0, font.height);
  put_int(out, 4, font.width);
  put_int(out, 8, font.escapement);
  put_int(out, 12, font.orientation);
  put_int(out, 16, font.weight);
  out[20] = font.italic ? 1 : 0;
  out[21] = font.underline ? 1 : 0;
  out[22] = font.strikeout ? 1 : 0;
  // Bytes 23 to 27 (character set, precisions, quality, pitch) stay 0: they are never used.
  const std::size_t face_length = std::min(font.face.size(), kFaceSize - 1);
  // At most 31 bytes are copied, so byte 59 always stays NUL and the name stays terminated. A
  // 40-byte face keeps only its first 31 bytes.
  std::copy_n(font.face.begin(), face_length, out.begin() + kFaceOffset);
  return out;
}

std::optional<FontRecord> parse_font(std::string_view bytes) {
  // Any other size, including an empty value, gives no record.
  if (bytes.size() != kFontRecordSize) return std::nullopt;
  FontRecord font;
  font.height = get_int(bytes, 0);
  font.width = get_int(bytes, 4);
  font.escapement = get_int(bytes, 8);
  font.orientation = get_int(bytes, 12);
  font.weight = get_int(bytes, 16);
  font.italic = bytes[20] != 0;
  font.underline = bytes[21] != 0;
  font.strikeout = bytes[22] != 0;
  const std::string_view face = bytes.substr(kFaceOffset, kFaceSize);
  // The name ends at the first NUL. If none of the 32 bytes is NUL, find returns npos and all 32
  // are kept.
  font.face = std::string(face.substr(0, face.find('\0')));
  return font;
}

namespace {
constexpr std::string_view kKai[] = {"AR PL UKai CN", "AR PL UKai TW", "KaiTi"};
constexpr std::string_view kSong[] = {"AR PL UMing CN", "AR PL UMing TW", "SimSun"};
constexpr std::string_view kYaHei[] = {"WenQuanYi Micro Hei", "Microsoft YaHei"};
// The AR PL faces' 1,024 units an em: a stroke of 50 whose stated position is 99 under the
// baseline; WenQuanYi Micro Hei's 2,048: 102 at 256.
constexpr FaceLines kArPlLines{.thickness = 50.0 / 1024, .underline = (99 + 25) / 1024.0};
// Position plus half the stroke, as for the AR PL faces: (256 + 51) / 2048 = 307 / 2048, about
// 0.15 em.
constexpr FaceLines kWenQuanYiLines{.thickness = 102.0 / 2048, .underline = (256 + 51) / 2048.0};
// Keys are declared face names, matched byte for byte by face_lines.
constexpr FaceSubstitutes kSubstitutes[] = {
    {"楷体", kKai, kArPlLines},
    {"宋体", kSong, kArPlLines},
    {"微软雅黑", kYaHei, kWenQuanYiLines},
};
}  // namespace

std::span<const FaceSubstitutes> face_substitutes() { return kSubstitutes; }

FaceLines face_lines(std::string_view face) {
  for (const FaceSubstitutes& each : kSubstitutes) {
    if (each.face == face) return each.lines;
  }
  // Any face not in the table, the empty face included, gets WenQuanYi Micro Hei's lines.
  return kWenQuanYiLines;
}

}  // namespace cp
