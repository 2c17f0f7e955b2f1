#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cp {

// An animated composition's whole cycle as a GIF file, or why there is none.
struct EncodedAnimation {
  std::vector<std::uint8_t> gif;
  std::string error;          // empty on success
  bool cut = false;           // the cycle was longer than the cap and ends early
  std::int64_t cycle_ms = 0;  // the whole cycle, before a cut; 0 when nothing animates
};

}  // namespace cp
