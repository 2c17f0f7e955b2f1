#include "suite.h"

#include <png.h>

#include <algorithm>
#include <cctype>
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
  if (!std::filesystem::exists(root)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && ends_with_any(entry.path().filename().string(), suffixes)) {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<decode::Picture> read_reference_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  decode::Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
    if (picture.rgba[i] != 255) picture.has_alpha = true;
  }
  return picture;
}

}  // namespace cp::conformance
