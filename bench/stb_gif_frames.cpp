/*
 * Steps through a GIF one composed frame at a time by calling stb_image's internal per-frame
 * loader, keeping only stb's canvas and copies of the two frames before it. The constructor points
 * stb at the caller's bytes, next() advances, and the destructor frees the buffers stb allocated.
 */
#include "stb_gif_frames.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_GIF
#include <stb/stb_image.h>

namespace cp::bench {

struct StbGifFrames::State {
  stbi__context context;
  stbi__gif gif;
  std::vector<std::uint8_t> previous, two_back;  // for images that restore the one before
  int frames = 0;
};

StbGifFrames::StbGifFrames(const std::vector<std::uint8_t>& gif) : state_(new State) {
  std::memset(&state_->gif, 0, sizeof state_->gif);
  stbi__start_mem(&state_->context, gif.data(), static_cast<int>(gif.size()));
}

StbGifFrames::~StbGifFrames() {
  STBI_FREE(state_->gif.out);
  STBI_FREE(state_->gif.history);
  STBI_FREE(state_->gif.background);
}

const std::uint8_t* StbGifFrames::next() {
  State& s = *state_;
  int channels = 0;
  stbi_uc* frame = stbi__gif_load_next(&s.context, &s.gif, &channels, 4,
                                       s.frames >= 2 ? s.two_back.data() : nullptr);
  // stb marks the end of the file by returning the context's own address rather than a frame.
  if (!frame || frame == reinterpret_cast<stbi_uc*>(&s.context)) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(s.gif.w) * s.gif.h * 4;
  // Rotate so two_back holds the frame before this one: when frame 2 is loaded, stb is given frame
  // 0.
  s.two_back.swap(s.previous);
  s.previous.assign(frame, frame + bytes);
  ++s.frames;
  return frame;
}

int StbGifFrames::width() const { return state_->gif.w; }
int StbGifFrames::height() const { return state_->gif.h; }
int StbGifFrames::delay_cs() const { return state_->gif.delay / 10; }  // stb keeps milliseconds

}  // namespace cp::bench
