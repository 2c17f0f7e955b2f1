/*
 * Packs a decode::Result into one flat byte block and reads it back. The header is nine int32
 * fields, copied in the machine's own byte order, and RGBA bytes follow only on success. Both
 * sides must agree on the field order and on kFields.
 */
#include "web/worker/decoded_block.h"

#include <array>
#include <cstring>

namespace cp {
namespace {

constexpr std::size_t kFields = 9;
// Nine 4-byte fields make a 36-byte header.
constexpr std::size_t kHeader = kFields * 4;

}  // namespace

std::vector<std::uint8_t> decoded_block(const decode::Result& result) {
  std::array<std::int32_t, kFields> fields{};
  const decode::Decoded* decoded = std::get_if<decode::Decoded>(&result);
  if (decoded) {
    const decode::Picture& still = decoded->still;
    fields = {0,
              static_cast<std::int32_t>(decoded->format),
              still.width,
              still.height,
              still.has_alpha,
              decoded->own_width,
              decoded->own_height,
              decoded->reducible,
              decoded->reduction};
  } else {
    // The error is stored one above its enum value so that 0 can mean success. An error of value 0
    // is written as 1 and read back as 1 - 1 = 0.
    fields[0] = static_cast<std::int32_t>(std::get<decode::Error>(result)) + 1;
  }
  // A success block is the header plus every pixel byte; an error block is the header alone.
  std::vector<std::uint8_t> block(kHeader + (decoded ? decoded->still.rgba.size() : 0));
  std::memcpy(block.data(), fields.data(), kHeader);
  if (decoded && !decoded->still.rgba.empty()) {
    std::memcpy(block.data() + kHeader, decoded->still.rgba.data(), decoded->still.rgba.size());
  }
  return block;
}

decode::Result result_of_block(const std::uint8_t* block, std::size_t size) {
  // A null block or one shorter than the header cannot hold even the first field.
  if (!block || size < kHeader) return decode::Error::Corrupt;
  std::array<std::int32_t, kFields> fields{};
  std::memcpy(fields.data(), block, kHeader);
  if (fields[0] != 0) return static_cast<decode::Error>(fields[0] - 1);
  const auto width = static_cast<std::size_t>(fields[2]);
  const auto height = static_cast<std::size_t>(fields[3]);
  // The pixel bytes must be exactly width × height × 4. For example, a 2×3 picture needs 36 + 24 =
  // 60 bytes in all.
  if (fields[2] < 0 || fields[3] < 0 || size - kHeader != width * height * 4) {
    return decode::Error::Corrupt;
  }
  decode::Decoded decoded;
  decoded.format = static_cast<decode::Format>(fields[1]);
  decoded.still.width = fields[2];
  decoded.still.height = fields[3];
  decoded.still.has_alpha = fields[4] != 0;
  decoded.still.rgba.assign(block + kHeader, block + size);
  decoded.own_width = fields[5];
  decoded.own_height = fields[6];
  decoded.reducible = fields[7] != 0;
  decoded.reduction = fields[8];
  return decoded;
}

}  // namespace cp
