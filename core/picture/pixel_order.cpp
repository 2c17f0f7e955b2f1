#include "core/picture/pixel_order.h"

#include "core/decode/dib_rows.h"

namespace cp {

void swap_pixel_order(std::span<std::uint8_t> pixels) {
  // The exchange that reads 32-bit BMP rows, which is its own inverse; it works in place.
  decode::dib::bgrx_row_to_rgba(pixels.data(), pixels.data(), pixels.size() / 4, false);
}

}  // namespace cp
