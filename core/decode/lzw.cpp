#include "lzw.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace cp::decode {

namespace {

constexpr int kMaxWidth = 12;  // Appendix F: codes never grow past 12 bits

std::uint64_t load_le64(const std::uint8_t* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Codes are packed least significant bit first (Appendix F), in data sub-blocks of up to 255
// bytes after a length byte (section 15). Within a sub-block the buffer is topped up to at
// least 56 bits with one unaligned load, so a code costs no loop over bits or bytes; only the
// few loads near a sub-block's end go byte by byte.
class CodeReader {
 public:
  explicit CodeReader(Bytes blocks)
      : next_(blocks.data()), block_end_(next_), end_(blocks.data() + blocks.size()) {}

  // The next code of the given width, or -1 when fewer bits than that are left.
  int read(int width, unsigned mask) {
    refill();
    if (count_ < width) return -1;
    const auto code = static_cast<int>(bits_ & mask);
    bits_ >>= width;
    count_ -= width;
    return code;
  }

 private:
  void refill() {
    if (block_end_ - next_ >= 8) {
      // Bits above count_ may already hold the following bytes of this sub-block; or-ing them
      // in again is harmless because they are the same bits.
      bits_ |= load_le64(next_) << count_;
      next_ += (63 - count_) >> 3;
      count_ |= 56;
      return;
    }
    while (count_ <= 56 && (next_ < block_end_ || next_block())) {
      bits_ |= std::uint64_t{*next_++} << count_;
      count_ += 8;
    }
  }

  // Steps over the next length byte; false at the block terminator or where the data ends,
  // also when it ends right after a length byte.
  bool next_block() {
    if (next_ >= end_ || *next_ == 0) {
      end_ = next_;  // nothing more is read after the terminator
      return false;
    }
    const std::size_t size = *next_++;
    block_end_ = next_ + std::min<std::size_t>(size, end_ - next_);
    return next_ < block_end_;
  }

  const std::uint8_t* next_;
  const std::uint8_t* block_end_;
  const std::uint8_t* end_;
  std::uint64_t bits_ = 0;
  int count_ = 0;  // valid bits in bits_
};

// Copies a code's string 8 bytes at a time. The string lies wholly before dst (it was written
// earlier), so when it is longer than 8 bytes every load reads bytes that are already final;
// the bytes written past len are overwritten by the next string or lie in the slack.
void copy_string(std::uint8_t* dst, const std::uint8_t* src, std::size_t len) {
  for (std::size_t i = 0; i < len; i += 8) std::memcpy(dst + i, src + i, 8);
}

}  // namespace

LzwDecoder::LzwDecoder() : offset_{}, length_{} {}

void LzwDecoder::reserve(std::size_t max_count) {
  if (buffer_ && max_count <= capacity_) return;
  buffer_.reset(new std::uint8_t[kLiterals + max_count + kSlack]);
  capacity_ = max_count;
  // A literal's string is one byte: its own value, kept low-byte for code sizes above 8.
  for (std::size_t i = 0; i < kLiterals; ++i) buffer_[i] = static_cast<std::uint8_t>(i);
}

void LzwDecoder::reset_table(unsigned clear_code) {
  for (unsigned code = 0; code < clear_code; ++code) {
    offset_[code] = code;
    length_[code] = 1;
  }
  length_[clear_code] = 0;
  length_[clear_code + 1] = 0;
}

LzwResult LzwDecoder::decode(int min_code_size, Bytes blocks, std::size_t max_count) {
  // Appendix F allows 2 to 8. Sizes up to 11 still leave room for the clear and end codes
  // among 12-bit codes, and some encoders write them: accepted, as common decoders do.
  if (min_code_size < 2 || min_code_size > kMaxWidth - 1) return {0, LzwEnd::BadCodeSize};
  reserve(max_count);
  const unsigned clear = 1u << min_code_size;
  const unsigned end_code = clear + 1;
  reset_table(clear);

  std::uint8_t* const out = buffer_.get();
  const std::size_t limit = kLiterals + max_count;
  std::size_t pos = kLiterals;
  const auto stop = [&](LzwEnd end) { return LzwResult{pos - kLiterals, end}; };
  CodeReader reader(blocks);

  // A missing clear code at the start is accepted: the table starts out cleared anyway.
  for (;;) {
    int width = min_code_size + 1;
    unsigned mask = (1u << width) - 1;
    unsigned next = end_code + 1;

    // The first code after a clear has no previous string to extend.
    int first = reader.read(width, mask);
    if (first < 0) return stop(LzwEnd::DataEnded);
    if (static_cast<unsigned>(first) == clear) continue;
    if (static_cast<unsigned>(first) == end_code) return stop(LzwEnd::EndCode);
    if (static_cast<unsigned>(first) > clear) return stop(LzwEnd::BadCode);
    if (pos == limit) return stop(LzwEnd::Full);
    out[pos] = out[first];
    std::size_t prev_pos = pos++;
    unsigned prev_len = 1;

    for (;;) {
      const int read = reader.read(width, mask);
      if (read < 0) return stop(LzwEnd::DataEnded);
      const auto code = static_cast<unsigned>(read);
      std::size_t src;
      unsigned len;
      if (code < next) {
        len = length_[code];
        if (len == 0) {
          if (code == clear) break;
          return stop(LzwEnd::EndCode);
        }
        src = offset_[code];
      } else if (code == next) {
        // The code being defined right now: the previous string plus its own first byte.
        len = prev_len + 1;
        src = prev_pos;
      } else {
        return stop(LzwEnd::BadCode);
      }

      if (len > limit - pos) {
        // Too many pixels: keep those that fit; forward byte order also resolves the overlap
        // of a string that is being defined.
        for (std::size_t i = 0; pos < limit; ++i) out[pos++] = out[src + i];
        return stop(LzwEnd::Full);
      }
      if (code == next) {
        copy_string(out + pos, out + src, prev_len);
        out[pos + prev_len] = out[src];
      } else {
        copy_string(out + pos, out + src, len);
      }

      // The new entry is the previous string plus this string's first byte, and that is
      // exactly where the previous string was written. A full table takes no more entries
      // until the next clear code: the encoder may defer the clear (common decoders allow it).
      if (next < kMaxCodes) {
        offset_[next] = static_cast<std::uint32_t>(prev_pos);
        length_[next] = static_cast<std::uint16_t>(prev_len + 1);
        if (++next == mask + 1 && width < kMaxWidth) {
          ++width;
          mask = (1u << width) - 1;
        }
      }
      prev_pos = pos;
      prev_len = len;
      pos += len;
    }
  }
}

}  // namespace cp::decode
