/*
 * Builds GIF89a byte streams in the order their blocks are called: the constructor writes the
 * signature, the logical screen descriptor and any global colour table, and each further call
 * appends a graphic control extension, an image descriptor with its optional local table and
 * sub-blocked code stream, a generic extension, or raw bytes. `image` picks the LZW minimum code
 * size from the largest index before encoding.
 */
#include "tests/writers/gif_builder.h"

#include <algorithm>
#include <string_view>

#include "tests/writers/lzw_encoder.h"

namespace cp::testing {
namespace {

// The smallest N with 2 << N at least the palette size: 5 colours give N = 2, a table of 8
// entries. 1 colour gives N = 0, a table of 2.
int table_bits(const std::vector<Rgb>& palette) {
  int bits = 0;
  while ((2u << bits) < palette.size()) ++bits;
  return bits;
}

}  // namespace

Data sub_blocks(const Data& data, std::size_t block_size) {
  Data blocks;
  // 300 bytes become a 255-byte block and a 45-byte block; empty data gives only the terminator.
  for (std::size_t at = 0; at < data.size(); at += block_size) {
    const std::size_t size = std::min(block_size, data.size() - at);
    blocks.push_back(static_cast<std::uint8_t>(size));
    blocks.insert(blocks.end(), data.begin() + at, data.begin() + at + size);
  }
  blocks.push_back(0);
  return blocks;
}

GifBuilder::GifBuilder(int width, int height, const std::vector<Rgb>& palette) {
  for (const char c : std::string_view("GIF89a")) bytes_.push_back(static_cast<std::uint8_t>(c));
  put_u16(bytes_, static_cast<unsigned>(width));
  put_u16(bytes_, static_cast<unsigned>(height));
  // 0x80 flags a global table; the low three bits give its size as 2 to the power of N + 1.
  bytes_.push_back(palette.empty() ? 0 : static_cast<std::uint8_t>(0x80 | table_bits(palette)));
  bytes_.push_back(0);  // background index
  bytes_.push_back(0);  // aspect ratio
  colour_table(palette);
}

GifBuilder& GifBuilder::control(int disposal, int delay, int transparent_index) {
  bytes_.insert(bytes_.end(), {0x21, 0xF9, 4});
  // Disposal method in bits 2 to 4; bit 0 flags transparency, set only for an index of 0 or more.
  bytes_.push_back(static_cast<std::uint8_t>(disposal << 2 | (transparent_index >= 0)));
  put_u16(bytes_, static_cast<unsigned>(delay));
  bytes_.push_back(static_cast<std::uint8_t>(transparent_index >= 0 ? transparent_index : 0));
  // The block terminator that ends the extension.
  bytes_.push_back(0);
  return *this;
}

GifBuilder& GifBuilder::image(int left, int top, int width, int height, const Data& indices,
                              const ImageOptions& options) {
  // Starts at 2, the least size GIF allows; indices up to 5 need 3, since 5 is at least 1 << 2.
  int size = 2;
  for (const std::uint8_t index : indices) {
    while (index >= (1u << size)) ++size;
  }
  return image_data(left, top, width, height, size, lzw_encode(indices, size), options);
}

GifBuilder& GifBuilder::image_data(int left, int top, int width, int height, int min_code_size,
                                   const Data& data, const ImageOptions& options) {
  bytes_.push_back(0x2C);
  for (const int value : {left, top, width, height}) put_u16(bytes_, static_cast<unsigned>(value));
  // 0x40 marks the image as interlaced.
  std::uint8_t packed = options.interlaced ? 0x40 : 0;
  if (!options.local_palette.empty()) packed |= 0x80 | table_bits(options.local_palette);
  bytes_.push_back(packed);
  colour_table(options.local_palette);
  bytes_.push_back(static_cast<std::uint8_t>(min_code_size));
  return add_sub_blocks(data);
}

GifBuilder& GifBuilder::extension(std::uint8_t label, const Data& payload) {
  bytes_.insert(bytes_.end(), {0x21, label});
  return add_sub_blocks(payload);
}

GifBuilder& GifBuilder::raw(const Data& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

void GifBuilder::colour_table(const std::vector<Rgb>& palette) {
  if (palette.empty()) return;
  // Fills the rest of a power-of-two table with black: 5 colours are written as 8 entries.
  const std::size_t entries = 2u << table_bits(palette);
  for (std::size_t i = 0; i < entries; ++i) {
    const Rgb colour = i < palette.size() ? palette[i] : Rgb{};
    bytes_.insert(bytes_.end(), colour.begin(), colour.end());
  }
}

}  // namespace cp::testing
