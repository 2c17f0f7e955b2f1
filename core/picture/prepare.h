#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/decode/picture.h"
#include "core/picture/placement.h"
#include "core/picture/scaling.h"

namespace cp {

// Opaque pixels as a screen draws them: top-down rows, each pixel the 32-bit word 0xFFRRGGBB
// in the machine's order, that is B, G, R, 255 in memory on the little-endian machines the
// program runs on. A Qt RGB32 image and a Windows 32-bit device-independent bitmap hold this,
// so a front end draws prepared pixels as they are instead of converting them at every paint.
struct DisplayPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;
};

// Display pixels to draw; whoever made them keeps them.
struct PixelsView {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> bgrx;

  bool empty() const { return bgrx.empty(); }
};

// How a box of the size shows a picture: where, and the pixels it draws there.
struct Prepared {
  Placed placed;         // in the box's units, within the box
  DisplayPixels pixels;  // `ratio` device pixels a unit; empty when nothing is drawn
  // Pixels prepared before the program ran are the program's own bytes, drawn where they lie
  // rather than copied: `pixels` has their size and no bytes then.
  std::span<const std::uint8_t> known_bgrx;

  PixelsView view() const;
};

// Places the picture by the mode, blends it over the background (0xRRGGBB) and scales it to
// the device's pixels: a box drawn at a device pixel ratio of 2 gets a picture of twice the
// pixels, not one scaled to the units and enlarged. Only what the box shows is prepared (a
// large picture at its natural size is cut at the box's edges first), and the blend is made
// row by row as the picture is scaled, so preparing needs memory for the result alone.
Prepared prepare_picture(const decode::Picture& picture, DisplayMode mode, int box_width,
                         int box_height, std::uint32_t background_rgb, double ratio,
                         Scaling scaling);

// Everything besides the picture that decides what a box draws, and the device pixel ratios
// it draws at (the screen's, and 1 for an export).
struct Look {
  DisplayMode mode = DisplayMode::TopLeft;
  int width = 0;  // the box's client area, in units
  int height = 0;
  std::uint32_t background_rgb = 0;
  Scaling scaling = Scaling::Averaging;
  std::vector<double> ratios;

  bool operator==(const Look&) const = default;
};

// A picture prepared for one look, at each of its ratios.
struct PreparedSet {
  Look look;
  std::vector<Prepared> by_ratio;  // in the order of look.ratios; empty when nothing is prepared

  // The one for the ratio, or nothing when the look lacks it.
  const Prepared* at(double ratio) const;
};

PreparedSet prepare_set(const decode::Picture& picture, const Look& look);

// The same of pixels smaller than the picture, whose own size is own_width x own_height (it was
// decoded for a smaller display): placed by its own size, drawn from those pixels.
PreparedSet prepare_set(const decode::Picture& pixels, int own_width, int own_height,
                        const Look& look);

}  // namespace cp
