#pragma once

// The usual GIF LZW encoder, for realistic image data in the tests and the benchmarks. It
// shares no code with the program's own encoder (core/export), which the tests check against
// decoders.

#include <cstdint>
#include <span>
#include <vector>

#include "tests/writers/code_writer.h"

namespace cp::testing {

struct LzwOptions {
  bool clear_when_full = true;  // false: keep coding with a full table (a deferred clear)
  bool end_code = true;
};

// Code widths follow the decoder's table, which runs one entry behind the encoder's.
class LzwEncoder {
 public:
  LzwEncoder(int min_code_size, LzwOptions options);

  std::vector<std::uint8_t> encode(std::span<const std::uint8_t> indices);

 private:
  static constexpr unsigned kMaxCodes = 4096;

  unsigned extend(unsigned prefix, unsigned index);
  void put(unsigned code);
  void put_clear();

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

std::vector<std::uint8_t> lzw_encode(std::span<const std::uint8_t> indices, int min_code_size,
                                     LzwOptions options = {});

}  // namespace cp::testing
