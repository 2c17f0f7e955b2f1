#pragma once

// One GIF image at a time: its data sub-blocks joined and decoded to colour indices, then
// drawn onto the logical screen through its colour table.

#include <cstdint>

#include "gif_stream.h"
#include "lzw.h"

namespace cp::decode {

// The part of a rectangle that lies on a screen of the given size; empty when none does.
GifRect clip(const GifRect& rect, int screen_width, int screen_height);

class GifImageDecoder {
 public:
  explicit GifImageDecoder(Bytes stream) : stream_(stream) {}

  // Decodes the image's colour indices in stored order (interlaced rows in pass order); the
  // result counts those that indices() holds.
  LzwResult decode_indices(const GifImage& image);
  const std::uint8_t* indices() const { return lzw_.indices(); }

  // Decodes the image and draws what was decoded onto the screen (the logical screen's RGBA),
  // clipped to it; pixels of the transparent index are left as they were.
  LzwResult draw(const GifImage& image, Picture& screen);

 private:
  Bytes stream_;
  LzwDecoder lzw_;
};

}  // namespace cp::decode
