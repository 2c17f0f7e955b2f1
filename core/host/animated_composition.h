#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/decode/decode.h"
#include "core/export/timeline.h"
#include "core/host/composition.h"

namespace cp {

// A composition whose picture boxes play their animated pictures, stepped through the moments
// at which the whole changes: each animated box on its own timing, over one common cycle (cut
// at the export's cap). Still pictures stay as they are.
class AnimatedComposition {
 public:
  // Decodes every animated picture of the composition's boxes once more, to play it from its
  // first image.
  explicit AnimatedComposition(Composition& composition);
  ~AnimatedComposition();  // the boxes show their own pictures again
  AnimatedComposition(const AnimatedComposition&) = delete;
  AnimatedComposition& operator=(const AnimatedComposition&) = delete;

  const exporting::Timeline& timeline() const { return timeline_; }
  bool animated() const { return !slots_.empty(); }

  // The composition at the moment, every animated box at its image then: one pixel a unit,
  // opaque. Moments come in order, and from the first again for another pass. Nothing when a
  // picture could not be prepared.
  Rendering render(std::size_t moment, double scale = 1);

 private:
  struct Slot {
    ElementNumber box;
    std::unique_ptr<decode::Animation> animation;
    std::size_t images = 0;
    std::size_t image = 0;  // what the animation shows now
  };

  void show(Slot& slot, std::size_t image);

  Composition& composition_;
  std::vector<Slot> slots_;
  exporting::Timeline timeline_;
};

}  // namespace cp
