#include "gif_image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "reader.h"

namespace cp::decode {

namespace {

using Palette = std::array<std::uint32_t, 256>;  // RGBA bytes in memory order

std::uint32_t rgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint8_t bytes[4] = {red, green, blue, 255};
  std::uint32_t pixel;
  std::memcpy(&pixel, bytes, sizeof pixel);
  return pixel;
}

// Indices past the colour table, and all of them when the stream has no table, are opaque
// black, so that every pixel has a defined colour.
Palette read_palette(Bytes stream, const GifImage& image) {
  Palette palette;
  palette.fill(rgba(0, 0, 0));
  Reader in(stream, image.palette_offset);
  for (int i = 0; i < image.palette_size; ++i) {
    const std::uint8_t red = in.u8();
    const std::uint8_t green = in.u8();
    palette[i] = rgba(red, green, in.u8());
  }
  return palette;
}

// The most indices that so many bytes of codes can give: the n-th code's string is at most
// n bytes long (each new string is an older one plus a byte) and at most 4096. This keeps a
// tiny file that claims a huge image from allocating for it.
std::uint64_t most_indices(std::size_t bytes, int min_code_size) {
  const std::uint64_t codes = std::uint64_t(bytes) * 8 / (min_code_size + 1) + 1;
  return codes < 4096 ? codes * (codes + 1) / 2 : codes * 4096;
}

// The image row of the n-th stored row of an interlaced image (Appendix E): pass 1 takes every
// 8th row from row 0, pass 2 every 8th from row 4, pass 3 every 4th from row 2, pass 4 the rest.
int interlaced_row(int stored, int height) {
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int rows =
        height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (stored < rows) return kStart[pass] + stored * kStep[pass];
    stored -= rows;
  }
  return height;
}

void draw_row(const std::uint8_t* indices, std::uint8_t* out, int count, const Palette& palette,
              int transparent_index) {
  if (transparent_index < 0) {
    for (int x = 0; x < count; ++x) std::memcpy(out + 4 * x, &palette[indices[x]], 4);
    return;
  }
  for (int x = 0; x < count; ++x) {
    if (indices[x] != transparent_index) std::memcpy(out + 4 * x, &palette[indices[x]], 4);
  }
}

}  // namespace

GifRect clip(const GifRect& rect, int screen_width, int screen_height) {
  const int left = std::clamp(rect.left, 0, screen_width);
  const int top = std::clamp(rect.top, 0, screen_height);
  const int right = std::clamp(rect.left + rect.width, left, screen_width);
  const int bottom = std::clamp(rect.top + rect.height, top, screen_height);
  return {left, top, right - left, bottom - top};
}

LzwResult GifImageDecoder::decode_indices(const GifImage& image) {
  Reader in(stream_, image.data_offset);
  const int min_code_size = in.u8();
  const std::uint64_t pixels = std::uint64_t(image.rect.width) * std::uint64_t(image.rect.height);
  const std::uint64_t count = std::min(pixels, most_indices(image.data_size, min_code_size));
  return lzw_.decode(min_code_size, stream_.subspan(in.position()),
                     static_cast<std::size_t>(count));
}

// Leniencies, decided here: an image reaching past the logical screen, which section 20 wants
// inside it, is clipped to it; decoding that stopped early, at a bad code or where the data
// ends, draws the pixels it has and leaves the rest of the image's area as it was; data for
// more pixels than the image has is ignored.
LzwResult GifImageDecoder::draw(const GifImage& image, Picture& screen) {
  const LzwResult decoded = decode_indices(image);
  const GifRect visible = clip(image.rect, screen.width, screen.height);
  if (visible.width == 0 || visible.height == 0 || decoded.count == 0) return decoded;

  const Palette palette = read_palette(stream_, image);
  const std::size_t width = image.rect.width;
  const std::size_t rows = (decoded.count + width - 1) / width;  // the last one may be partial
  const int first_column = visible.left - image.rect.left;
  for (std::size_t stored = 0; stored < rows; ++stored) {
    const int row = image.interlaced ? interlaced_row(static_cast<int>(stored), image.rect.height)
                                     : static_cast<int>(stored);
    const int y = image.rect.top + row;
    if (y < visible.top || y >= visible.top + visible.height) continue;
    const std::size_t start = stored * width;
    const int decoded_columns = static_cast<int>(std::min(width, decoded.count - start));
    const int count = std::min(visible.width, decoded_columns - first_column);
    if (count <= 0) continue;
    std::uint8_t* out = screen.rgba.data() + (std::size_t(y) * screen.width + visible.left) * 4;
    draw_row(indices() + start + first_column, out, count, palette, image.transparent_index);
  }
  return decoded;
}

}  // namespace cp::decode
