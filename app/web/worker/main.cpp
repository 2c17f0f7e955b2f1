// The page's decoding worker: its own instance of the core's reading, decoding and preparing,
// in a Web Worker (web/site/decoder-worker.js), so that no file and no decoding ever holds the
// page's thread. It keeps the files it reads (web/worker/picture_keeper.h); plain blocks of bytes
// go back, transferred, no shared memory.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <new>
#include <vector>

#include "core/picture/prepare.h"
#include "web/blocks/rendering_block.h"
#include "web/worker/browser_file.h"
#include "web/worker/picture_keeper.h"

namespace {

// The worker's one keeper and the block it made last, which the page takes before it asks again.
struct Worker {
  cp::PictureKeeper keeper;
  std::vector<std::uint8_t> block;
};

template <typename Make>
const std::uint8_t* answer(Worker& worker, Make make) {
  try {
    worker.block = make();
  } catch (const std::bad_alloc&) {
    worker.block.clear();  // the page hears that nothing came
  }
  return worker.block.data();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Worker* cpd_start() { return new Worker; }

EMSCRIPTEN_KEEPALIVE int cpd_block_size(const Worker* worker) {
  return static_cast<int>(worker->block.size());
}

// The File the page handed over (web/js/worker_files.js), read and decoded for the size shown.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* cpd_load(Worker* worker, int shown_width,
                                                  int shown_height) {
  return answer(*worker, [&] {
    cp::BrowserFile file;
    return worker->keeper.load(file, {shown_width, shown_height});
  });
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* cpd_render(Worker* worker, int held,
                                                    const std::uint8_t* bytes, int length, int mode,
                                                    int width, int height, std::uint32_t background,
                                                    int scaling, const double* ratios, int count) {
  return answer(*worker, [&] {
    const cp::Look look{.mode = static_cast<cp::DisplayMode>(mode),
                        .width = width,
                        .height = height,
                        .background_rgb = background,
                        .scaling = static_cast<cp::Scaling>(scaling),
                        .ratios = {ratios, ratios + count}};
    return worker->keeper.render(held, {bytes, static_cast<std::size_t>(length)}, look);
  });
}

EMSCRIPTEN_KEEPALIVE void cpd_drop(Worker* worker, int held) { worker->keeper.drop(held); }

}  // extern "C"
