// Every fuzz target is this file, built once per decoder entry point: CP_FUZZ_ENTRY names one of
// the functions in `entries` below (see CMakeLists.txt). Besides the sanitizers' findings, a
// decoded picture that breaks the Picture contract stops the run, since the preview would draw
// it wrongly or read past its pixels.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/decode/decode.h"
#include "core/decode/formats.h"

// Outside the anonymous namespace: each build calls one of them and must not warn about the rest.
namespace entries {
using namespace cp::decode;
// Inputs of an odd length are decoded for a display of 3 x 2, so that the formats that shrink
// rows as they read them are fuzzed both ways.
ShownWithin shown_for(Bytes bytes) { return bytes.size() % 2 ? ShownWithin{3, 2} : ShownWithin{}; }
Result bmp(Bytes bytes) { return decode_bmp_within(bytes, shown_for(bytes)); }
Result jpeg(Bytes bytes) { return decode_jpeg_within(bytes, shown_for(bytes)); }
Result png(Bytes bytes) { return decode_png_within(bytes, shown_for(bytes)); }
Result icon(Bytes bytes) { return decode_icon(bytes); }
Result gif(Bytes bytes) { return decode_gif_within(bytes, true, shown_for(bytes)); }
Result pcx(Bytes bytes) { return decode_pcx_within(bytes, shown_for(bytes)); }
Result dispatch(Bytes bytes) { return decode(bytes, true, shown_for(bytes)); }
}  // namespace entries

namespace {

using namespace cp::decode;

// An animation is played this many images at most, and fewer when its screen is large, so that
// one input stays well under a second.
constexpr int kMaxAdvances = 64;
constexpr std::uint64_t kPixelBudget = std::uint64_t{1} << 24;

[[noreturn]] void fail(const char* broken_rule) {
  std::fprintf(stderr, "decoded picture breaks its contract: %s\n", broken_rule);
  std::abort();
}

void check_size(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) fail("a decoded picture has no pixels");
  const std::uint64_t pixels = std::uint64_t(picture.width) * std::uint64_t(picture.height);
  if (pixels > kMaxPixels) fail("more pixels than kMaxPixels");
  if (picture.rgba.size() != pixels * 4) fail("pixel data is not width * height * 4 bytes");
}

// has_alpha false promises that the picture can be drawn without blending.
void check_opacity(const Picture& picture) {
  if (picture.has_alpha) return;
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
    if (picture.rgba[i] != 255) fail("has_alpha is false but a pixel is not opaque");
  }
}

void play(Animation& animation) {
  const std::uint64_t screen = std::uint64_t(animation.width()) * std::uint64_t(animation.height());
  for (int i = 0; i < kMaxAdvances && std::uint64_t(i) * screen <= kPixelBudget; ++i) {
    if (animation.advance() < 0) fail("an image lasts a negative time");
    const Picture& composition = animation.composition();
    check_size(composition);
    if (composition.width != animation.width() || composition.height != animation.height()) {
      fail("the composition is not the size of the animation's screen");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Result result = entries::CP_FUZZ_ENTRY(Bytes(data, size));
  if (auto* decoded = std::get_if<Decoded>(&result)) {
    check_size(decoded->still);
    check_opacity(decoded->still);
    if (decoded->own_width < 0 || decoded->own_height < 0 ||
        (decoded->own_width > 0 && decoded->own_width < decoded->still.width) ||
        (decoded->own_height > 0 && decoded->own_height < decoded->still.height)) {
      fail("a picture decoded smaller claims an own size below its pixels'");
    }
    if (decoded->animation) play(*decoded->animation);
  }
  return 0;
}
