/*
 * Encodes colour indices as GIF LZW codes. encode emits a clear code, then grows the current
 * prefix through a child table keyed by prefix code and index, and emits the prefix whenever a
 * pair is new. put writes each code at the current width and follows the decoder's table to decide
 * when codes widen. put_clear resets only the entries that used_ lists.
 */
#include "tests/writers/lzw_encoder.h"

namespace cp::testing {

LzwEncoder::LzwEncoder(int min_code_size, LzwOptions options)
    : min_code_size_(min_code_size),
      options_(options),
      clear_(1u << min_code_size),
      children_(std::size_t{kMaxCodes} << min_code_size, 0),
      width_(min_code_size + 1) {}

std::vector<std::uint8_t> LzwEncoder::encode(std::span<const std::uint8_t> indices) {
  put_clear();
  if (!indices.empty()) {
    unsigned prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) prefix = extend(prefix, indices[i]);
    put(prefix);
  }
  if (options_.end_code) out_.put(clear_ + 1, width_);
  return out_.finish();
}

unsigned LzwEncoder::extend(unsigned prefix, unsigned index) {
  const std::size_t key = (std::size_t{prefix} << min_code_size_) | index;
  // 0 means no child. Real codes start at clear_ + 2, so 0 never collides with one.
  if (children_[key] != 0) return children_[key];
  put(prefix);
  if (next_ < kMaxCodes) {
    children_[key] = static_cast<std::uint16_t>(next_++);
    used_.push_back(key);
  }
  if (next_ == kMaxCodes && options_.clear_when_full) put_clear();
  return index;
}

void LzwEncoder::put(unsigned code) {
  out_.put(code, width_);
  if (first_after_clear_) {
    first_after_clear_ = false;
    return;
  }
  // For example, with min code size 2, decoder_next_ starts at 6. The second code after a clear
  // makes it 7 and the third makes it 8 = 1 << 3, so later codes take 4 bits.
  if (decoder_next_ < kMaxCodes && ++decoder_next_ == (1u << width_) && width_ < 12) ++width_;
}

void LzwEncoder::put_clear() {
  out_.put(clear_, width_);
  for (const std::size_t key : used_) children_[key] = 0;
  used_.clear();
  width_ = min_code_size_ + 1;
  next_ = decoder_next_ = clear_ + 2;
  first_after_clear_ = true;
}

std::vector<std::uint8_t> lzw_encode(std::span<const std::uint8_t> indices, int min_code_size,
                                     LzwOptions options) {
  return LzwEncoder(min_code_size, options).encode(indices);
}

}  // namespace cp::testing
