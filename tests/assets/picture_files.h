#pragma once

// Readers for what the asset tests look at in a picture file: the PNG header and text
// chunks through libpng, the JPEG frame markers, the Exif previews, and full decodes
// through libpng and libjpeg as the reference.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace asset_test {

using Bytes = std::span<const std::uint8_t>;

struct PngHeader {
  std::uint32_t width = 0, height = 0;
  int bit_depth = 0;
  int colour_type = 0;  // PNG_COLOR_TYPE_*
  std::vector<std::pair<std::string, std::string>> texts;
};
std::optional<PngHeader> read_png_header(Bytes file);

// The picture as 8-bit RGBA rows, or nothing when libpng cannot decode it.
struct Rgba {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const {
    return &pixels[(std::size_t{y} * width + x) * 4];
  }
};
std::optional<Rgba> decode_png(Bytes file);

// Every start-of-frame marker before the first scan, with the frame size it declares.
struct JpegFrame {
  std::uint8_t marker = 0;  // 0xC0 for baseline
  int width = 0, height = 0, components = 0;
};
std::vector<JpegFrame> jpeg_frames(Bytes file);

// Whether libjpeg decodes the whole file without an error.
bool jpeg_decodes(Bytes file);

// The JPEG previews that an Exif APP1 block points to: IFD1's thumbnail and the pictures
// of IFD0's SubIFDs.
std::vector<Bytes> exif_previews(Bytes file);

}  // namespace asset_test
