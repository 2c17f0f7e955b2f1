/*
 * Surveys an animation frame by frame. The first frame is copied and all its colours are counted;
 * each later frame is compared with that first frame alone, marking the pixels that differ and
 * counting their colours. Counting stops once more than kGifColours distinct colours are seen, and
 * global_palette then weights the first frame's pixels by whether they ever changed.
 */
#include "core/export/colour_survey.h"

#include <stdexcept>

#include "core/export/frame_changes.h"
#include "core/export/palette_fitter.h"

namespace cp::exporting {

void ColourSurvey::add(const decode::Picture& frame) {
  const auto pixels =
      static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
  if (frame.rgba.size() != pixels * 4) throw std::invalid_argument("a frame's pixels are missing");
  if (first_.empty()) {
    width_ = frame.width;
    height_ = frame.height;
    first_ = frame.rgba;
    animated_.assign(pixels, 0);
    // Stops early once there are too many colours, since the count is no longer used after that.
    for (std::size_t i = 0; i < pixels && !too_many_; ++i) {
      colours_.add(rgb_at(&first_[i * 4]));
      too_many_ = colours_.size() > kGifColours;
    }
    return;
  }
  if (frame.width != width_ || frame.height != height_)
    throw std::invalid_argument("the frames differ in size");
  const Rect changed = changed_rect(first_.data(), frame.rgba.data(), width_, height_);
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    for (int x = changed.left; x < changed.left + changed.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x);
      const Rgb colour = rgb_at(&frame.rgba[i * 4]);
      // Pixels inside the rectangle that match the first frame are skipped, so only real changes
      // mark animated_.
      if (colour == rgb_at(&first_[i * 4])) continue;
      animated_[i] = 1;
      if (too_many_) continue;
      colours_.add(colour);
      too_many_ = colours_.size() > kGifColours;
    }
  }
}

Palette ColourSurvey::global_palette() const {
  if (first_.empty()) return {};
  if (!too_many_) return quantise(colours_, kGifColours);
  ColourHistogram weighted;
  for (std::size_t i = 0; i < animated_.size(); ++i)
    weighted.add(rgb_at(&first_[i * 4]), animated_[i] ? 1 : kStillWeight);
  return quantise(weighted, kGifColours);
}

}  // namespace cp::exporting
