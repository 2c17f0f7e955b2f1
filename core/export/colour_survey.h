#pragma once

// The first pass over an animation's frames, which lets the GIF writer start with the right
// global palette: the frames' colours when they have 256 or fewer in all, so that nothing is
// dithered; otherwise a palette fitted to the first frame, which the global palette draws,
// with the pixels that never change weighing most, since they stay on screen all along.

#include <cstdint>
#include <vector>

#include "core/decode/picture.h"
#include "core/export/colour.h"
#include "core/export/colour_histogram.h"

namespace cp::exporting {

class ColourSurvey {
 public:
  // Frames in order, each of the first one's size (std::invalid_argument otherwise).
  void add(const decode::Picture& frame);

  // For GifWriter; empty before the first frame.
  Palette global_palette() const;

  // How much more a pixel that never changes weighs than one that does: the still part stays
  // on screen all along, the first frame's animated pixels only until their slot changes (and
  // the first frame is the one a local palette cannot help). Measured: 1 gives the best first
  // frame, 16 the best mean; 2 keeps the worst frame within 0.1 dB of the best.
  static constexpr std::uint32_t kStillWeight = 2;

 private:
  std::vector<std::uint8_t> first_;     // the first frame's RGBA
  std::vector<std::uint8_t> animated_;  // a byte a pixel: 1 once it differs from the first frame
  int width_ = 0;
  int height_ = 0;
  ColourHistogram colours_;  // every colour of every frame, until there are too many
  bool too_many_ = false;
};

}  // namespace cp::exporting
