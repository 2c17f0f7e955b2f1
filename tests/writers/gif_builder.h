#pragma once

// Builds GIF89a streams block by block: images LZW-encoded from colour indices or with a code
// stream given as it is, extensions, and any raw bytes between them.

#include <cstdint>
#include <vector>

#include "tests/writers/bytes.h"

namespace cp::testing {

// Data cut into sub-blocks of at most block_size bytes, each after its length byte, and the
// block terminator (GIF89a section 15).
Data sub_blocks(const Data& data, std::size_t block_size = 255);

struct ImageOptions {
  bool interlaced = false;
  std::vector<Rgb> local_palette;  // none when empty
};

// The blocks of a GIF89a stream, in the order they are added.
class GifBuilder {
 public:
  GifBuilder(int width, int height, const std::vector<Rgb>& palette);

  GifBuilder& control(int disposal, int delay, int transparent_index = -1);

  // An image from colour indices, LZW-encoded with the smallest code size that fits them.
  GifBuilder& image(int left, int top, int width, int height, const Data& indices,
                    const ImageOptions& options = {});

  // An image whose code stream is given as it is.
  GifBuilder& image_data(int left, int top, int width, int height, int min_code_size,
                         const Data& data, const ImageOptions& options = {});

  GifBuilder& extension(std::uint8_t label, const Data& payload);
  GifBuilder& raw(const Data& bytes);
  GifBuilder& trailer() { return raw({0x3B}); }

  const Data& bytes() const { return bytes_; }

 private:
  void colour_table(const std::vector<Rgb>& palette);
  GifBuilder& add_sub_blocks(const Data& data) { return raw(sub_blocks(data)); }

  Data bytes_;
};

}  // namespace cp::testing
