#pragma once

// The variable-length-code LZW of GIF (GIF89a Appendix F), decoding one image's data to colour
// indices. Fast because every code's string is copied from where it was written before: the
// string of a new code is always the previous code's output plus one byte, which lies right
// there in the output, so a table entry is just an offset and a length.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "picture.h"

namespace cp::decode {

// Why the decoding of an image's data stopped.
enum class LzwEnd {
  EndCode,      // the end-of-information code
  Full,         // as many indices as asked for; anything after them is ignored
  DataEnded,    // the data ran out first (no end code)
  BadCode,      // a code that is not in the table yet: the data is corrupt from here on
  BadCodeSize,  // a minimum code size that no code stream can have
};

struct LzwResult {
  std::size_t count = 0;  // indices decoded, all valid
  LzwEnd end = LzwEnd::EndCode;
};

class LzwDecoder {
 public:
  LzwDecoder();

  // Decodes the data sub-blocks (GIF89a section 15) that start at blocks[0], up to their
  // block terminator or the end of blocks, into at most max_count indices. The buffers are
  // kept for the next image.
  LzwResult decode(int min_code_size, Bytes blocks, std::size_t max_count);

  // The indices of the last decode(): its count of them are valid.
  const std::uint8_t* indices() const { return buffer_.get() + kLiterals; }

 private:
  static constexpr int kMaxCodes = 4096;          // 12-bit codes (Appendix F)
  static constexpr std::size_t kLiterals = 2048;  // room for the literals of code size 11
  static constexpr std::size_t kSlack = 16;       // strings are copied 8 bytes at a time

  void reserve(std::size_t max_count);
  void reset_table(unsigned clear_code);

  std::unique_ptr<std::uint8_t[]> buffer_;  // the literals, then the indices, then slack
  std::size_t capacity_ = 0;                // indices that fit
  std::uint32_t offset_[kMaxCodes];         // where each code's string starts in buffer_
  std::uint16_t length_[kMaxCodes];         // its length; 0 for the clear and end codes
};

}  // namespace cp::decode
