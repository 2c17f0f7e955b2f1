#pragma once

// stb_image's GIF loader one frame at a time: its public call holds every frame of a file at
// once, which for a thousand 824 x 560 frames is close to 2 GB.

#include <cstdint>
#include <memory>
#include <vector>

namespace cp::bench {

class StbGifFrames {
 public:
  explicit StbGifFrames(const std::vector<std::uint8_t>& gif);  // must outlive this
  ~StbGifFrames();

  // The next frame as shown, RGBA, or null after the last one or on an error.
  const std::uint8_t* next();
  int width() const;
  int height() const;
  int delay_cs() const;  // of the frame that next() gave last

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cp::bench
