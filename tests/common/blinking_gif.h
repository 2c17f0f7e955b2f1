#pragma once

#include <cstdint>
#include <string>

namespace cp::testing {

// Two 1 x 1 images, red then blue, each shown for 50 ms (delay 5).
inline std::string blinking_gif() {
  const std::uint8_t bytes[] = {
      'G',  'I',  'F', '8', '9', 'a',  1, 0, 1, 0, 0x80, 0, 0,  // screen 1 x 1, 2-colour table
      0xFF, 0,    0,   0,   0,   0xFF,                          // red, blue
      0x21, 0xF9, 4,   0,   5,   0,    0, 0,                    // delay 5, no transparency
      0x2C, 0,    0,   0,   0,   1,    0, 1, 0, 0, 2,    2, 0x44, 0x01, 0,  // codes clear, 0, end
      0x21, 0xF9, 4,   0,   5,   0,    0, 0,                                //
      0x2C, 0,    0,   0,   0,   1,    0, 1, 0, 0, 2,    2, 0x4C, 0x01, 0,  // codes clear, 1, end
      0x3B};
  return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

}  // namespace cp::testing
