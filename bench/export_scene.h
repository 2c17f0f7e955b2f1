#pragma once

// The composition that the GIF export benchmark encodes: the real 824 x 560 background with
// eight 67 x 67 slots in their places, each animated differently, photograph-like (gradients,
// moving shapes, noise) with its own frame count and delays, on the export's timeline.

#include <cstdint>
#include <string>
#include <vector>

#include "core/decode/picture.h"
#include "core/export/timeline.h"

namespace cp::bench {

class ExportScene {
 public:
  enum class Slots {
    Mixed,        // different kinds, frame counts and delays
    FiftyFrames,  // every slot 50 frames, on delays that meet only after the cap
  };

  // A slot's animation, in its place in the box.
  struct Slot {
    int left, top;
    std::vector<int> delays_ms;
    std::vector<std::vector<std::uint8_t>> frames;  // kSlotSide square, RGBA each
  };
  static constexpr int kSlotSide = 67;

  // background: the background picture file's decoded pixels, at least 824 x 560.
  ExportScene(const decode::Picture& background, Slots slots);

  const std::vector<Slot>& slots() const { return slots_; }

  const exporting::Timeline& timeline() const { return timeline_; }

  // The composition at a moment of the timeline; valid until the next call.
  const decode::Picture& render(std::size_t moment);

 private:
  decode::Picture canvas_;
  std::vector<Slot> slots_;
  exporting::Timeline timeline_;
};

// The background picture from its file, decoded by our decoder and cut to the box's size.
decode::Picture load_background(const std::string& path);

}  // namespace cp::bench
