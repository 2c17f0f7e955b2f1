/*
 * Builds PNG files byte by byte from a PngRecipe, or through libpng's simplified API from plain
 * pixels. png_file first lays out the recipe's rows with filter None, in Adam7 passes when
 * interlaced. It compresses them with zlib into one image data body. assemble then writes the
 * signature, IHDR, the recipe's extra chunks, each given IDAT body and IEND. assemble takes the
 * IDAT bodies as a list, so they may come from compressed_rows or from elsewhere.
 */
#include "tests/writers/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <stdexcept>

namespace cp::testing {
namespace {

std::size_t row_bytes(const PngRecipe& recipe) {
  // The bytes of one stored row are the row data divided evenly by the height. A zero height gives
  // 0 instead of dividing by zero.
  return recipe.height ? recipe.rows.size() / recipe.height : 0;
}

Data filtered_rows(const PngRecipe& recipe) {
  Data filtered;
  for (std::size_t y = 0; y < recipe.height; ++y) {
    filtered.push_back(0);  // filter type None
    // For example, 2 rows of 12 bytes give 26 bytes, each row preceded by its 0.
    filtered.insert(filtered.end(), recipe.rows.begin() + std::ptrdiff_t(y * row_bytes(recipe)),
                    recipe.rows.begin() + std::ptrdiff_t((y + 1) * row_bytes(recipe)));
  }
  return filtered;
}

// Where each of the seven Adam7 passes starts and how far apart its pixels are.
struct Pass {
  std::uint32_t x, y, step_x, step_y;
};
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Each pass's reduced picture in turn; a pass without pixels has no rows at all.
Data filtered_passes(const PngRecipe& recipe) {
  // This holds only when a pixel is a whole number of bytes, as 8 or 16 bits a sample ensure. For
  // example, 8-bit RGBA rows of width 4 are 16 bytes, which gives 4.
  const std::size_t pixel_bytes = row_bytes(recipe) / recipe.width;
  Data filtered;
  for (const Pass& pass : kAdam7) {
    // A pass whose first column lies past the width has no pixels and adds no rows, not even
    // filter bytes. For example, width 4 skips pass 2, which starts at x = 4. A pass starting
    // below the last row is skipped by the row loop.
    if (pass.x >= recipe.width) continue;
    for (std::uint32_t y = pass.y; y < recipe.height; y += pass.step_y) {
      filtered.push_back(0);  // filter type None
      for (std::uint32_t x = pass.x; x < recipe.width; x += pass.step_x) {
        const auto pixel =
            recipe.rows.begin() + std::ptrdiff_t(y * row_bytes(recipe) + x * pixel_bytes);
        filtered.insert(filtered.end(), pixel, pixel + std::ptrdiff_t(pixel_bytes));
      }
    }
  }
  return filtered;
}

struct PngImage {
  png_image image{};
  // Releases libpng's state on every way out of libpng_file, including its throws.
  ~PngImage() { png_image_free(&image); }
};

}  // namespace

Data chunk(std::string_view type, const Data& body) {
  Data out;
  out.reserve(4 + type.size() + body.size() + 4);
  put_u32_big_endian(out, std::uint32_t(body.size()));
  for (const char letter : type) out.push_back(static_cast<std::uint8_t>(letter));
  out.insert(out.end(), body.begin(), body.end());
  // The length field in front is not covered.
  const auto* checked = out.data() + 4;  // the CRC covers the type and the body
  put_u32_big_endian(out, std::uint32_t(crc32(0, checked, uInt(out.size() - 4))));
  return out;
}

Data compressed_rows(const PngRecipe& recipe) {
  const Data filtered = recipe.interlaced ? filtered_passes(recipe) : filtered_rows(recipe);
  // compressBound gives the worst case, so compress has room. It then reports the bytes actually
  // written through size.
  Data out(compressBound(uLong(filtered.size())));
  uLongf size = out.size();
  compress(out.data(), &size, filtered.data(), uLong(filtered.size()));
  out.resize(size);
  return out;
}

Data assemble(const PngRecipe& recipe, const std::vector<Data>& image_data) {
  Data file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Data header;
  put_u32_big_endian(header, recipe.width);
  put_u32_big_endian(header, recipe.height);
  const std::uint8_t interlace = recipe.interlaced ? 1 : 0;
  // Compression method 0 and filter method 0, then the interlace method.
  header.insert(header.end(), {recipe.bit_depth, recipe.colour_type, 0, 0, interlace});
  append(file, chunk("IHDR", header));
  for (const Data& part : recipe.chunks) append(file, part);
  for (const Data& part : image_data) append(file, chunk("IDAT", part));
  append(file, chunk("IEND", {}));
  return file;
}

Data png_file(const PngRecipe& recipe) { return assemble(recipe, {compressed_rows(recipe)}); }

int channels(ColourType colour_type) {
  switch (colour_type) {
    case kGrey:
    case kPalette:
      return 1;
    case kGreyAlpha:
      return 2;
    case kRgb:
      return 3;
    // kRgba, and any value not listed, counts as 4.
    default:
      return 4;
  }
}

Data libpng_file(const Data& samples, int width, int height, int channels) {
  PngImage png;
  png.image.version = PNG_IMAGE_VERSION;
  png.image.width = static_cast<png_uint_32>(width);
  png.image.height = static_cast<png_uint_32>(height);
  // Only 4 selects RGBA. Any other count is written as RGB.
  png.image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call only measures the encoded size, so the buffer can be allocated. A row stride of
  // 0 means rows packed at width times channels.
  if (!png_image_write_get_memory_size(png.image, size, 0, samples.data(), 0, nullptr)) {
    throw std::runtime_error("libpng cannot size the picture");
  }
  Data out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, samples.data(), 0, nullptr)) {
    throw std::runtime_error("libpng cannot write the picture");
  }
  // The second call reports the bytes actually written.
  out.resize(size);
  return out;
}

}  // namespace cp::testing
