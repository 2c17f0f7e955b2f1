#pragma once

// Packs variable-width codes least significant bit first (GIF89a Appendix F), for code
// streams that no encoder writes.

#include <cstdint>
#include <utility>
#include <vector>

namespace cp::testing {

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

}  // namespace cp::testing
