#pragma once

namespace cp {

// Where a picture box draws its picture, in client coordinates.
struct Placed {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Placed&) const = default;
};

enum class DisplayMode { TopLeft = 0, Stretch = 1, CentreFit = 2 };

// Places a picture of pw x ph in a client area of cw x ch. Centre-fit centres the picture and
// shrinks a picture larger than the area, aspect ratio kept, never enlarging a smaller one.
Placed place_picture(DisplayMode mode, int cw, int ch, int pw, int ph);

}  // namespace cp
