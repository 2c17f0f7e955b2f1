#pragma once

// Writes small PNG files for the decoder tests from a recipe: the rows as stored, the chunks
// between the header and the image data, Adam7 interlacing if asked. Every row is stored with
// filter type None, so a recipe's bytes are the file's samples.

#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace cp::decode::testing {

using Data = std::vector<std::uint8_t>;

enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

inline void put_u32_big_endian(Data& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

inline Data chunk(std::string_view type, const Data& body) {
  Data out;
  put_u32_big_endian(out, std::uint32_t(body.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  const auto* checked = out.data() + 4;  // the CRC covers the type and the body
  put_u32_big_endian(out, std::uint32_t(crc32(0, checked, uInt(out.size() - 4))));
  return out;
}

struct PngRecipe {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  std::uint8_t bit_depth = 8;
  ColourType colour_type = kRgba;
  Data rows;                 // every row as stored, without its filter byte
  std::vector<Data> chunks;  // between IHDR and IDAT: PLTE, tRNS, sRGB
  bool interlaced = false;   // Adam7; then only 8 or 16 bits a sample
};

inline std::size_t row_bytes(const PngRecipe& recipe) {
  return recipe.height ? recipe.rows.size() / recipe.height : 0;
}

inline Data filtered_rows(const PngRecipe& recipe) {
  Data filtered;
  for (std::size_t y = 0; y < recipe.height; ++y) {
    filtered.push_back(0);  // filter type None
    filtered.insert(filtered.end(), recipe.rows.begin() + std::ptrdiff_t(y * row_bytes(recipe)),
                    recipe.rows.begin() + std::ptrdiff_t((y + 1) * row_bytes(recipe)));
  }
  return filtered;
}

// Where each of the seven Adam7 passes starts and how far apart its pixels are.
struct Pass {
  std::uint32_t x, y, step_x, step_y;
};
inline constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Each pass's reduced picture in turn; a pass without pixels has no rows at all.
inline Data filtered_passes(const PngRecipe& recipe) {
  const std::size_t pixel_bytes = row_bytes(recipe) / recipe.width;
  Data filtered;
  for (const Pass& pass : kAdam7) {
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

inline Data compressed_rows(const PngRecipe& recipe) {
  const Data filtered = recipe.interlaced ? filtered_passes(recipe) : filtered_rows(recipe);
  Data out(compressBound(uLong(filtered.size())));
  uLongf size = out.size();
  compress(out.data(), &size, filtered.data(), uLong(filtered.size()));
  out.resize(size);
  return out;
}

// The recipe's header and extra chunks, then the given image data chunks and the end chunk.
inline Data assemble(const PngRecipe& recipe, const std::vector<Data>& image_data) {
  Data file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Data header;
  put_u32_big_endian(header, recipe.width);
  put_u32_big_endian(header, recipe.height);
  const std::uint8_t interlace = recipe.interlaced ? 1 : 0;
  header.insert(header.end(), {recipe.bit_depth, recipe.colour_type, 0, 0, interlace});
  const auto add = [&file](const Data& part) { file.insert(file.end(), part.begin(), part.end()); };
  add(chunk("IHDR", header));
  for (const Data& part : recipe.chunks) add(part);
  for (const Data& part : image_data) add(chunk("IDAT", part));
  add(chunk("IEND", {}));
  return file;
}

inline Data png_file(const PngRecipe& recipe) {
  return assemble(recipe, {compressed_rows(recipe)});
}

// The number of samples a pixel of the colour type has.
inline int channels(ColourType colour_type) {
  switch (colour_type) {
    case kGrey:
    case kPalette:
      return 1;
    case kGreyAlpha:
      return 2;
    case kRgb:
      return 3;
    default:
      return 4;
  }
}

}  // namespace cp::decode::testing
