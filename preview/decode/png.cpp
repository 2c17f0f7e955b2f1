// PNG through libpng's simplified reading interface, from memory, into 8-bit straight RGBA.
// The simplified interface catches libpng's errors itself and reports them as a message, which
// error_of() turns into our Error.

#include <png.h>

#include <array>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "formats.h"
#include "reader.h"

namespace cp::decode {
namespace {

constexpr std::size_t kSignatureSize = 8;

// Owns libpng's reading state; png_image_free() may be called again after libpng freed it.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

struct MessageMapping {
  std::string_view fragment;
  Error error;
};

// Fragments of libpng's error texts; the first one found decides, so "Row has too many bytes to
// allocate in memory" is too large rather than out of memory. Anything else is corrupt data.
constexpr std::array kMessageMappings = {
    MessageMapping{"beyond end of data", Error::Truncated},
    MessageMapping{"Not enough", Error::Truncated},  // image data, compressed data
    MessageMapping{"Truncated", Error::Truncated},
    MessageMapping{"unexpected end", Error::Truncated},
    MessageMapping{"exceeds", Error::TooLarge},  // user limit, application limits
    MessageMapping{"too large", Error::TooLarge},
    MessageMapping{"too many bytes", Error::TooLarge},
    MessageMapping{"memory", Error::OutOfMemory},  // "Out of memory", "Insufficient memory ..."
    MessageMapping{"Memory", Error::OutOfMemory},
};

Error error_of(const png_image& image) {
  const std::string_view text = image.message;
  for (const auto& mapping : kMessageMappings) {
    if (text.find(mapping.fragment) != std::string_view::npos) return mapping.error;
  }
  return Error::Corrupt;
}

// libpng refuses either side beyond a million pixels and says only "Invalid IHDR data"; the
// header is read here first so that such a picture is reported as too large, not as damaged.
bool side_beyond_libpng_limit(Bytes bytes) {
  constexpr std::uint32_t kLibpngMaxSide = PNG_USER_WIDTH_MAX;
  constexpr std::uint32_t kPngMaxSide = 0x7fffffff;  // larger is not a valid PNG at all
  Reader reader(bytes, kSignatureSize + 4);          // past the signature and the chunk length
  const std::uint32_t type = reader.u32be();
  const std::uint32_t width = reader.u32be();
  const std::uint32_t height = reader.u32be();
  constexpr std::uint32_t kIhdr = 0x49484452;
  if (reader.overrun() || type != kIhdr || width > kPngMaxSide || height > kPngMaxSide) {
    return false;
  }
  return width > kLibpngMaxSide || height > kLibpngMaxSide;
}

// libpng allocates a chunk's declared length before reading it, so a few bytes that claim a 2 GB
// text chunk would cost 2 GB. It reads every chunk before the image data, so these are walked
// here first: one that claims more bytes than the file still holds means the file is cut short.
// Chunks after the first IDAT are not read by libpng at all.
bool chunk_runs_past_end(Bytes bytes) {
  constexpr std::uint32_t kIdat = 0x49444154;
  constexpr std::uint32_t kMaxLength = 0x7fffffff;  // larger is refused by libpng as invalid
  Reader reader(bytes, kSignatureSize);
  while (reader.remaining() >= 8) {
    const std::uint32_t length = reader.u32be();
    if (reader.u32be() == kIdat || length > kMaxLength) return false;
    if (std::uint64_t{length} + 4 > reader.remaining()) return true;  // the data and its CRC
    reader.skip(std::size_t{length} + 4);
  }
  return false;
}

bool any_translucent(const std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return true;
  }
  return false;
}

}  // namespace

Result decode_png(Bytes bytes) {
  if (bytes.empty()) return Error::Empty;
  if (bytes.size() < kSignatureSize) return Error::Truncated;
  if (side_beyond_libpng_limit(bytes)) return Error::TooLarge;
  if (chunk_runs_past_end(bytes)) return Error::Truncated;

  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
    return error_of(png.image);
  }
  if (std::uint64_t{png.image.width} * png.image.height > kMaxPixels) return Error::TooLarge;
  const bool source_has_alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;  // or tRNS
  png.image.format = PNG_FORMAT_RGBA;

  Picture picture;
  try {
    picture.rgba.resize(std::size_t{png.image.width} * png.image.height * 4);
  } catch (const std::bad_alloc&) {
    return Error::OutOfMemory;
  }
  if (!png_image_finish_read(&png.image, nullptr, picture.rgba.data(), 0, nullptr)) {
    return error_of(png.image);
  }
  picture.width = static_cast<int>(png.image.width);
  picture.height = static_cast<int>(png.image.height);
  picture.has_alpha = source_has_alpha && any_translucent(picture.rgba);
  return Decoded{Format::Png, std::move(picture), nullptr};
}

}  // namespace cp::decode
