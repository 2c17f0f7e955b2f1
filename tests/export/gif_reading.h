#pragma once

// The frames of a GIF as two independent readers show them: ours (the decoder's compositor)
// and stb_image's GIF loader, which shares no code with the writer or with our decoder.

#include <cstdint>
#include <vector>

#include "core/decode/gif_stream.h"
#include "core/decode/picture.h"

namespace cp::exporting::check {

struct ReadFrames {
  std::vector<decode::Picture> frames;  // the screen after each image, RGBA
  std::vector<int> delays_cs;
};

ReadFrames read_with_ours(const std::vector<std::uint8_t>& gif);
ReadFrames read_with_stb(const std::vector<std::uint8_t>& gif);

// The block index of the file, for its image rectangles and tables; fails the test if none.
decode::GifStream gif_blocks(const std::vector<std::uint8_t>& gif);

}  // namespace cp::exporting::check
