#pragma once

// A small GIF writer for the tests and the benchmarks: a real LZW encoder for realistic data,
// raw code packing for the streams no encoder writes, and a builder for the blocks around them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace cp::testing {

// Packs codes least significant bit first (GIF89a Appendix F).
class CodeWriter {
 public:
  void put(unsigned code, int width) {
    bits_ |= std::uint64_t{code} << count_;
    count_ += width;
    for (; count_ >= 8; count_ -= 8, bits_ >>= 8)
      bytes_.push_back(static_cast<std::uint8_t>(bits_));
  }
  std::vector<std::uint8_t> finish() {
    if (count_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bits_));
    count_ = 0;
    bits_ = 0;
    return std::move(bytes_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

struct LzwOptions {
  bool clear_when_full = true;  // false: keep coding with a full table (a deferred clear)
  bool end_code = true;
};

// The usual GIF LZW encoder. Code widths follow the decoder's table, which runs one entry
// behind the encoder's.
class LzwEncoder {
 public:
  LzwEncoder(int min_code_size, LzwOptions options)
      : min_code_size_(min_code_size),
        options_(options),
        clear_(1u << min_code_size),
        children_(std::size_t{kMaxCodes} << min_code_size, 0),
        width_(min_code_size + 1) {}

  std::vector<std::uint8_t> encode(std::span<const std::uint8_t> indices) {
    put_clear();
    if (!indices.empty()) {
      unsigned prefix = indices[0];
      for (std::size_t i = 1; i < indices.size(); ++i) prefix = extend(prefix, indices[i]);
      put(prefix);
    }
    if (options_.end_code) out_.put(clear_ + 1, width_);
    return out_.finish();
  }

 private:
  static constexpr unsigned kMaxCodes = 4096;

  unsigned extend(unsigned prefix, unsigned index) {
    const std::size_t key = (std::size_t{prefix} << min_code_size_) | index;
    if (children_[key] != 0) return children_[key];
    put(prefix);
    if (next_ < kMaxCodes) {
      children_[key] = static_cast<std::uint16_t>(next_++);
      used_.push_back(key);
    }
    if (next_ == kMaxCodes && options_.clear_when_full) put_clear();
    return index;
  }

  void put(unsigned code) {
    out_.put(code, width_);
    if (first_after_clear_) {
      first_after_clear_ = false;
      return;
    }
    if (decoder_next_ < kMaxCodes && ++decoder_next_ == (1u << width_) && width_ < 12) ++width_;
  }

  void put_clear() {
    out_.put(clear_, width_);
    for (const std::size_t key : used_) children_[key] = 0;
    used_.clear();
    width_ = min_code_size_ + 1;
    next_ = decoder_next_ = clear_ + 2;
    first_after_clear_ = true;
  }

  int min_code_size_;
  LzwOptions options_;
  unsigned clear_;
  std::vector<std::uint16_t> children_;  // code of prefix + index, 0 for none
  std::vector<std::size_t> used_;
  CodeWriter out_;
  int width_ = 0;
  unsigned next_ = 0;
  unsigned decoder_next_ = 0;
  bool first_after_clear_ = true;
};

inline std::vector<std::uint8_t> lzw_encode(std::span<const std::uint8_t> indices,
                                            int min_code_size, LzwOptions options = {}) {
  return LzwEncoder(min_code_size, options).encode(indices);
}

// Data cut into sub-blocks of at most block_size bytes, each after its length byte, and the
// block terminator (GIF89a section 15).
inline std::vector<std::uint8_t> sub_blocks(const std::vector<std::uint8_t>& data,
                                            std::size_t block_size = 255) {
  std::vector<std::uint8_t> blocks;
  for (std::size_t at = 0; at < data.size(); at += block_size) {
    const std::size_t size = std::min(block_size, data.size() - at);
    blocks.push_back(static_cast<std::uint8_t>(size));
    blocks.insert(blocks.end(), data.begin() + at, data.begin() + at + size);
  }
  blocks.push_back(0);
  return blocks;
}

using Rgb = std::array<std::uint8_t, 3>;

struct ImageOptions {
  bool interlaced = false;
  std::vector<Rgb> local_palette;  // none when empty
};

// The blocks of a GIF89a stream, in the order they are added.
class GifBuilder {
 public:
  GifBuilder(int width, int height, const std::vector<Rgb>& palette) {
    for (const char c : std::string_view("GIF89a")) bytes_.push_back(static_cast<std::uint8_t>(c));
    u16(width);
    u16(height);
    bytes_.push_back(palette.empty() ? 0 : static_cast<std::uint8_t>(0x80 | table_bits(palette)));
    bytes_.push_back(0);  // background index
    bytes_.push_back(0);  // aspect ratio
    colour_table(palette);
  }

  GifBuilder& control(int disposal, int delay, int transparent_index = -1) {
    bytes_.insert(bytes_.end(), {0x21, 0xF9, 4});
    bytes_.push_back(static_cast<std::uint8_t>(disposal << 2 | (transparent_index >= 0)));
    u16(delay);
    bytes_.push_back(static_cast<std::uint8_t>(transparent_index >= 0 ? transparent_index : 0));
    bytes_.push_back(0);
    return *this;
  }

  // An image from colour indices, LZW-encoded with the smallest code size that fits them.
  GifBuilder& image(int left, int top, int width, int height,
                    const std::vector<std::uint8_t>& indices, const ImageOptions& options = {}) {
    int size = 2;
    for (const std::uint8_t index : indices) {
      while (index >= (1u << size)) ++size;
    }
    return image_data(left, top, width, height, size, lzw_encode(indices, size), options);
  }

  // An image whose code stream is given as it is.
  GifBuilder& image_data(int left, int top, int width, int height, int min_code_size,
                         const std::vector<std::uint8_t>& data, const ImageOptions& options = {}) {
    bytes_.push_back(0x2C);
    u16(left);
    u16(top);
    u16(width);
    u16(height);
    std::uint8_t packed = options.interlaced ? 0x40 : 0;
    if (!options.local_palette.empty()) packed |= 0x80 | table_bits(options.local_palette);
    bytes_.push_back(packed);
    colour_table(options.local_palette);
    bytes_.push_back(static_cast<std::uint8_t>(min_code_size));
    return sub_blocks(data);
  }

  GifBuilder& extension(std::uint8_t label, const std::vector<std::uint8_t>& payload) {
    bytes_.insert(bytes_.end(), {0x21, label});
    return sub_blocks(payload);
  }

  GifBuilder& raw(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  GifBuilder& trailer() { return raw({0x3B}); }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  static int table_bits(const std::vector<Rgb>& palette) {
    int bits = 0;
    while ((2u << bits) < palette.size()) ++bits;
    return bits;
  }

  void colour_table(const std::vector<Rgb>& palette) {
    if (palette.empty()) return;
    const std::size_t entries = 2u << table_bits(palette);
    for (std::size_t i = 0; i < entries; ++i) {
      const Rgb colour = i < palette.size() ? palette[i] : Rgb{};
      bytes_.insert(bytes_.end(), colour.begin(), colour.end());
    }
  }

  GifBuilder& sub_blocks(const std::vector<std::uint8_t>& data) {
    return raw(testing::sub_blocks(data));
  }

  void u16(int value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace cp::testing
