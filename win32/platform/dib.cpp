/*
 * Converts between BMP files and packed DIBs, which are the same bytes without the 14-byte file
 * header. `dib_of` strips that header from a 24-bit BMP encoding. `bmp_file_of_dib` puts a header
 * back on, taking the pixel offset from the info header, the bit-field masks and the colour table.
 */
#include "win32/platform/dib.h"

#include <algorithm>

#include "core/picture/bmp_encoder.h"

namespace cp {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitFields = 3, kAlphaBitFields = 6;

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Fields are little-endian; the top byte is widened before its shift so that bit 31 stays in an
  // unsigned value.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the pixels start, counted from the info header: after the header, the masks that a
// 40-byte header leaves out of itself, and the colour table.
std::size_t pixel_offset(std::span<const std::uint8_t> dib) {
  const std::uint32_t header = read32(dib, 0);
  if (header == kCoreHeaderSize) {
    const std::uint16_t bits = read16(dib, 10);
    // A 12-byte core header uses 3-byte colour entries: for example, 8 bits gives 12 + 256 × 3 =
    // 780, while 24 bits has no table.
    return header + (bits <= 8 ? (std::size_t{1} << bits) * 3 : 0);
  }
  // A header too short to read, or too little data, gives 0, which callers treat as unreadable.
  if (header < kInfoHeaderSize || dib.size() < kInfoHeaderSize) return 0;
  const std::uint16_t bits = read16(dib, 14);
  const std::uint32_t compression = read32(dib, 16);
  const std::uint32_t used = read32(dib, 32);
  std::size_t masks = 0;
  // Only a 40-byte header keeps its masks outside itself: 3 masks of 4 bytes for bit fields, or 4
  // masks with alpha.
  if (header == kInfoHeaderSize && compression == kBitFields) masks = 12;
  if (header == kInfoHeaderSize && compression == kAlphaBitFields) masks = 16;
  std::size_t colours = used;
  if (colours == 0 && bits <= 8) colours = std::size_t{1} << bits;
  // For example, a 40-byte header with 8 bits and 0 colours used gives 40 + 256 × 4 = 1064; any
  // count above 256 is capped.
  return header + masks + std::min<std::size_t>(colours, 256) * 4;
}

}  // namespace

std::vector<std::uint8_t> dib_of(const decode::Picture& picture) {
  std::vector<std::uint8_t> file = encode_bmp24(picture);
  file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(kFileHeaderSize));
  return file;
}

std::vector<std::uint8_t> bmp_file_of_dib(std::span<const std::uint8_t> dib) {
  if (dib.size() < kCoreHeaderSize) return {};
  const std::size_t offset = pixel_offset(dib);
  // An unreadable header or a pixel offset past the data gives an empty result.
  if (offset == 0 || offset > dib.size()) return {};
  std::vector<std::uint8_t> file(kFileHeaderSize + dib.size());
  file[0] = 'B';
  file[1] = 'M';
  // The total file size goes at byte 2; bytes 6 to 9 stay zero.
  write32(file, 2, static_cast<std::uint32_t>(file.size()));
  // The pixel offset is counted from the file's start, so the file header is added; for example,
  // 1064 becomes 1078.
  write32(file, 10, static_cast<std::uint32_t>(kFileHeaderSize + offset));
  std::copy(dib.begin(), dib.end(), file.begin() + kFileHeaderSize);
  return file;
}

}  // namespace cp
