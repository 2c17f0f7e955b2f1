#pragma once

// The variable-length-code LZW of GIF (GIF89a Appendix F), encoding one image's colour indices.
// A string's code is found by a direct table lookup, (prefix code, next index) -> code, so a
// pixel costs one load; only the entries that were set are wiped when the table is cleared.

#include <cstdint>
#include <span>
#include <vector>

namespace cp::exporting {

class LzwEncoder {
 public:
  LzwEncoder();

  // Appends an image's table-based data (GIF89a section 22): the minimum code size, the codes
  // in data sub-blocks of at most 255 bytes, and the block terminator. min_code_size is 2 to
  // 8 and every index must lie below 2^min_code_size (std::invalid_argument otherwise).
  void encode(std::span<const std::uint8_t> indices, int min_code_size,
              std::vector<std::uint8_t>& out);

 private:
  void clear_table();

  std::vector<std::uint16_t> codes_;  // by (prefix << min code size | index); 0: none yet
  std::vector<std::uint32_t> set_;    // the entries of codes_ set since the last clear
};

// The minimum code size for indices below `colours`: 2 at least, as GIF asks.
int min_code_size_for(int colours);

}  // namespace cp::exporting
