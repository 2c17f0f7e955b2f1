/*
 * Implements the helpers every decoding benchmark shares. made_once caches an input the first time
 * it is asked for. run checks that input once and then times the decode in a loop. add_decoding
 * binds run to a name, input, decode and optional check, so the bytes are built when the benchmark
 * first runs, not when it is registered. decodes and stb_decodes turn a decoder's output into the
 * pass or fail that run expects.
 */
#include "bench.h"

#include <stb_image.h>

#include <memory>

namespace cp::bench {

// Copies of the returned Input share one vector through the shared_ptr, so it is built once
// however often it is copied. An empty vector means it is not made yet, so a make that returns no
// bytes is called again on every use.
Input made_once(std::function<std::vector<std::uint8_t>()> make) {
  auto made = std::make_shared<std::vector<std::uint8_t>>();
  return [made, make]() -> const std::vector<std::uint8_t>& {
    if (made->empty()) *made = make();
    return *made;
  };
}

namespace {

// Decodes the input over and over, after checking it once when there is a check.
void run(benchmark::State& state, const Input& input, const Decode& decode, const Check& check) {
  const std::vector<std::uint8_t>& bytes = input();
  if (const std::string wrong = check ? check(bytes) : ""; !wrong.empty()) {
    state.SkipWithError(wrong.c_str());
    return;
  }
  for (auto _ : state) {
    if (!decode(bytes)) {
      state.SkipWithError("decoding failed");
      break;
    }
  }
  // An iteration-invariant rate multiplies kMegapixels by the iteration count and divides by the
  // elapsed time, which gives megapixels per second.
  state.counters["Mpx/s"] =
      benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

void add_decoding(const std::string& name, Input input, Decode decode, Check check) {
  benchmark::RegisterBenchmark(name.c_str(), run, input, decode, check)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

bool decodes(const decode::Result& result) {
  const auto* decoded = std::get_if<decode::Decoded>(&result);
  if (!decoded || decoded->still.rgba.empty()) return false;
  benchmark::DoNotOptimize(decoded->still.rgba.data());
  return true;
}

bool stb_decodes(const std::vector<std::uint8_t>& bytes, int channels) {
  int width = 0, height = 0, stored = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &stored,
                            channels),
      stbi_image_free);
  benchmark::DoNotOptimize(pixels.get());
  return pixels != nullptr;
}

}  // namespace cp::bench
