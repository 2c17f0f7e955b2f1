// Writes what the decoders make of a picture file as a PNG, prepared over a background colour
// as a slot would show it: for the conformance tests, and for anyone asking why a file does
// not load. Exit status 0 on success; otherwise the reason on stderr and status 1.

#include <png.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decode/decode.h"

namespace {

using cp::decode::Picture;

constexpr const char* kUsage = "usage: picture-dump IN OUT.png [--background RRGGBB] [--frame N]\n";

struct Options {
  std::string input;
  std::string output;
  std::uint32_t background = 0xFFFFFF;
  unsigned long frame = 0;
};

template <typename Number>
bool parse_number(std::string_view text, Number& number, int base) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base);
  return !text.empty() && error == std::errc() && stop == end;
}

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--background" && has_value) {
      const std::string_view value = argv[++i];
      if (value.size() != 6 || !parse_number(value, options.background, 16)) return std::nullopt;
    } else if (arg == "--frame" && has_value) {
      if (!parse_number(std::string_view(argv[++i]), options.frame, 10)) return std::nullopt;
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return std::nullopt;
  options.input = positional[0];
  options.output = positional[1];
  return options;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool write_png(const std::string& path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
  if (!written)
    std::fprintf(stderr, "picture-dump: cannot write %s: %s\n", path.c_str(), image.message);
  return written;
}

// The picture to write: the still, or the animation's frame as it would be on show. Each
// advance() puts the next frame on show, the first call the first frame (already composed),
// so frame N is on show after N + 1 calls, as the picture box plays it.
std::optional<Picture> chosen_frame(cp::decode::Decoded& decoded, unsigned long frame) {
  if (frame == 0) return std::move(decoded.still);
  if (!decoded.animation) {
    std::fprintf(stderr, "picture-dump: frame %lu asked of a picture that is not animated\n",
                 frame);
    return std::nullopt;
  }
  for (unsigned long i = 0; i <= frame; ++i) decoded.animation->advance();
  return decoded.animation->composition();
}

int run(const Options& options) {
  const auto bytes = read_file(options.input);
  if (!bytes) {
    std::fprintf(stderr, "picture-dump: cannot read %s\n", options.input.c_str());
    return 1;
  }
  auto result = cp::decode::decode(*bytes, options.frame > 0);
  if (const auto* error = std::get_if<cp::decode::Error>(&result)) {
    const std::string reason(cp::decode::message(*error));
    std::fprintf(stderr, "picture-dump: %s: refused: %s\n", options.input.c_str(), reason.c_str());
    return 1;
  }
  const auto picture = chosen_frame(std::get<cp::decode::Decoded>(result), options.frame);
  if (!picture) return 1;
  return write_png(options.output, cp::decode::over_background(*picture, options.background)) ? 0
                                                                                              : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  try {
    return run(*options);
  } catch (const std::bad_alloc&) {
    std::fputs("picture-dump: out of memory\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "picture-dump: %s\n", error.what());
  }
  return 1;
}
