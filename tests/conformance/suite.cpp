/*
 * Resolves paths inside the conformance data folder, lists and reads its files, decodes them, and
 * compares decoded pictures with their references. Every path goes through testdata, which anchors
 * it at CP_TESTDATA_DIR, so files_in and decode_file share one root. References come through
 * libpng's simplified reading as 8-bit RGBA. difference checks the sizes first, then walks both
 * pictures a pixel at a time with samples_match and reports only the first pixel that differs.
 */
#include "suite.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace cp::conformance {

std::filesystem::path testdata(const std::string& relative) {
  return std::filesystem::path(CP_TESTDATA_DIR) / relative;
}

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool ends_with_any(const std::string& name, const std::vector<std::string>& suffixes) {
  const std::string low = lower(name);
  return std::any_of(suffixes.begin(), suffixes.end(),
                     [&](const std::string& suffix) { return low.ends_with(lower(suffix)); });
}

}  // namespace

std::vector<std::filesystem::path> files_in(const std::string& relative,
                                            const std::vector<std::string>& suffixes) {
  std::vector<std::filesystem::path> found;
  const auto root = testdata(relative);
  // A missing folder gives an empty list instead of letting the directory iterator throw.
  if (!std::filesystem::exists(root)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && ends_with_any(entry.path().filename().string(), suffixes)) {
      found.push_back(entry.path());
    }
  }
  // Sorting keeps the order independent of how the filesystem lists entries, so parameterised test
  // lists come out the same on every run.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields no bytes, so the result is an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

decode::Result decode_file(const std::string& folder, const std::string& relative) {
  return decode::decode(read_bytes(testdata(folder + "/" + relative)));
}

std::string refusal(const decode::Result& result) {
  const auto* error = std::get_if<decode::Error>(&result);
  return error ? std::string(decode::message(*error)) : std::string("decoded");
}

std::optional<decode::Picture> read_reference_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format must be set before PNG_IMAGE_SIZE below, which then gives width times height times
  // 4 bytes.
  image.format = PNG_FORMAT_RGBA;
  // References of 16 bits a sample hold sRGB values, not the linear light libpng assumes.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  decode::Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  // One alpha sample below 255, such as 254 in a single pixel, marks the whole picture as having
  // alpha.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
    if (picture.rgba[i] != 255) picture.has_alpha = true;
  }
  return picture;
}

namespace {

std::string pixel_text(const decode::Picture& picture, std::size_t offset) {
  const auto* p = picture.rgba.data() + offset;
  return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) +
         "," + std::to_string(p[3]) + ")";
}

bool samples_match(const std::uint8_t* got, const std::uint8_t* want, int tolerance) {
  if (got[3] == 0 && want[3] == 0) return true;
  for (int c = 0; c < 4; ++c) {
    // Alpha is held to the same tolerance as colour; with tolerance 1, a sample of 200 against 202
    // fails.
    if (std::abs(int{got[c]} - int{want[c]}) > tolerance) return false;
  }
  return true;
}

}  // namespace

std::string difference(const decode::Picture& got, const decode::Picture& want, int tolerance) {
  if (got.width != want.width || got.height != want.height) {
    return "got " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", want " +
           std::to_string(want.width) + "x" + std::to_string(want.height);
  }
  // Stepping by whole pixels, a trailing partial pixel is never read.
  for (std::size_t i = 0; i + 3 < got.rgba.size(); i += 4) {
    if (!samples_match(got.rgba.data() + i, want.rgba.data() + i, tolerance)) {
      // The pixel index becomes coordinates: pixel 10 of a picture 4 wide is at (2,2).
      const std::size_t pixel = i / 4, width = static_cast<std::size_t>(got.width);
      return "at (" + std::to_string(pixel % width) + "," + std::to_string(pixel / width) +
             ") got " + pixel_text(got, i) + ", want " + pixel_text(want, i);
    }
  }
  return {};
}

}  // namespace cp::conformance
