#pragma once

// The block structure of a GIF data stream (GIF89a section 15 onwards), read once up front
// without decoding any pixels: the logical screen and where each image and its graphic
// control lie. Positions are offsets into the stream's bytes, so the index stays valid when
// the bytes are moved along with it.

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "error.h"
#include "picture.h"

namespace cp::decode {

struct GifRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class GifDisposal { None, Keep, RestoreBackground, RestorePrevious };

struct GifImage {
  GifRect rect;  // on the logical screen, possibly reaching past it
  bool interlaced = false;
  std::size_t palette_offset = 0;  // the local colour table, or else the global one
  int palette_size = 0;            // entries; 0 when there is no table at all
  std::size_t data_offset = 0;     // the LZW minimum code size, then the data sub-blocks
  std::size_t data_size = 0;       // bytes in those sub-blocks, without their length bytes
  // From the graphic control extension before the image (section 23), if any.
  int delay = 0;  // hundredths of a second
  GifDisposal disposal = GifDisposal::None;
  int transparent_index = -1;  // -1: none
};

struct GifStream {
  int width = 0;  // the logical screen (section 18)
  int height = 0;
  std::vector<GifImage> images;
};

// Reads the header and the logical screen, then every block up to the trailer, a zero byte
// where a block is expected, or the end of the data. Refuses a broken header, an empty or
// too large screen, and an image larger than kMaxPixels.
std::variant<GifStream, Error> read_gif_stream(Bytes bytes);

}  // namespace cp::decode
