// PNG through libpng's simplified reading interface, from memory, into 8-bit straight RGBA;
// 16-bit interlaced pictures take the sequential way of png_sequential.cpp instead. The
// simplified interface catches libpng's errors itself and reports them as a message, which
// error_of() turns into our Error.

#include <png.h>

#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "formats.h"
#include "png_sequential.h"
#include "reader.h"
#include "rows.h"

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

Error error_of(const png_image& image) { return error_of_libpng_message(image.message); }

// The header's fields that decide how the file is read; nothing when there is no IHDR chunk
// first, which libpng then reports.
struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bit_depth = 0;
  std::uint8_t interlace = 0;  // 1 for Adam7
};

std::optional<Header> header_of(Bytes bytes) {
  Reader reader(bytes, kSignatureSize + 4);  // past the signature and the chunk length
  const std::uint32_t type = reader.u32be();
  Header header;
  header.width = reader.u32be();
  header.height = reader.u32be();
  header.bit_depth = reader.u8();
  reader.skip(3);  // colour type, compression, filter
  header.interlace = reader.u8();
  constexpr std::uint32_t kIhdr = 0x49484452;
  if (reader.overrun() || type != kIhdr) return std::nullopt;
  return header;
}

// libpng refuses either side beyond a million pixels and says only "Invalid IHDR data"; the
// header is read here first so that such a picture is reported as too large, not as damaged.
bool side_beyond_libpng_limit(const Header& header) {
  constexpr std::uint32_t kLibpngMaxSide = PNG_USER_WIDTH_MAX;
  constexpr std::uint32_t kPngMaxSide = 0x7fffffff;  // larger is not a valid PNG at all
  if (header.width > kPngMaxSide || header.height > kPngMaxSide) return false;
  return header.width > kLibpngMaxSide || header.height > kLibpngMaxSide;
}

// The simplified reading garbles these when it reduces them to 8 bits (see png_sequential.cpp).
bool needs_sequential_reading(const Header& header) {
  return header.bit_depth == 16 && header.interlace == 1;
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

// Rows of a non-interlaced picture shown much smaller are shrunk as libpng's sequential reader
// gives them, so that the whole picture is never held.
bool shrinks_as_read(const Header& header, ShownWithin shown) {
  return header.interlace == 0 && row_reduction(header.width, header.height, shown) > 1;
}

bool any_translucent(const std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return true;
  }
  return false;
}

}  // namespace

Result decode_png(Bytes bytes) { return decode_png_within(bytes, {}); }

Result decode_png_within(Bytes bytes, ShownWithin shown) {
  if (bytes.empty()) return Error::Empty;
  if (bytes.size() < kSignatureSize) return Error::Truncated;
  const std::optional<Header> header = header_of(bytes);
  if (header && side_beyond_libpng_limit(*header)) return Error::TooLarge;
  if (chunk_runs_past_end(bytes)) return Error::Truncated;
  if (header && (needs_sequential_reading(*header) || shrinks_as_read(*header, shown))) {
    return read_png_sequentially(bytes, shown);
  }

  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
    return error_of(png.image);
  }
  if (std::uint64_t{png.image.width} * png.image.height > kMaxPixels) return Error::TooLarge;
  const bool source_has_alpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;  // or tRNS
  png.image.format = PNG_FORMAT_RGBA;
  // Without a gAMA or sRGB chunk libpng would take 16-bit samples for linear light and brighten
  // them; like every other decoder, and like 8-bit samples, they are sRGB.
  png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;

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
  Decoded decoded{Format::Png, std::move(picture), nullptr};
  decoded.reducible = header && header->interlace == 0;
  return decoded;
}

}  // namespace cp::decode
