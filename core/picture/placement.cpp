#include "core/picture/placement.h"

namespace cp {
namespace {

// The precision of the shrink decides the last pixel of some pictures, so it is fixed: the
// width ratio at 64-bit-mantissa precision, the height ratio rounded to a double, the products
// again at 64-bit-mantissa precision, then truncated. (The 410 x 550 default picture comes out
// 49 x 66; doubles throughout would give 49 x 67.)
Placed shrink_to_fit(int x, int y, int room_w, int room_h, int pw, int ph) {
  const long double width_ratio = static_cast<long double>(room_w) / pw;
  const double height_ratio = static_cast<double>(static_cast<long double>(room_h) / ph);
  const long double ratio =
      width_ratio < height_ratio ? width_ratio : static_cast<long double>(height_ratio);
  const int drawn_w = static_cast<int>(pw * ratio);
  const int drawn_h = static_cast<int>(ph * ratio);
  return {x + (room_w - drawn_w) / 2, y + (room_h - drawn_h) / 2, drawn_w, drawn_h};
}

}  // namespace

Placed place_picture(DisplayMode mode, int cw, int ch, int pw, int ph) {
  if (mode == DisplayMode::TopLeft) return {0, 0, pw, ph};
  if (mode == DisplayMode::Stretch) return {0, 0, cw, ch};
  if (pw <= 0 || ph <= 0) return {0, 0, 0, 0};
  int x = 0, y = 0, room_w = cw, room_h = ch;
  if (pw <= cw) {
    x = (cw - pw) / 2;
    room_w = pw;
  }
  if (ph <= ch) {
    y = (ch - ph) / 2;
    room_h = ph;
  }
  if (pw > room_w || ph > room_h) return shrink_to_fit(x, y, room_w, room_h, pw, ph);
  return {x, y, pw, ph};
}

}  // namespace cp
