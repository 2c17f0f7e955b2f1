// The page's decoding worker: its own instance of the decoders, in a Web Worker, so that a
// large picture never holds the page's thread. It takes a file's bytes and gives back the
// still picture's block (web/worker/decoded_block.h); plain bytes both ways, no shared memory.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

#include "core/decode/decode.h"
#include "web/worker/decoded_block.h"

extern "C" {

// The block, malloc'd, its size in *size; the caller frees it.
EMSCRIPTEN_KEEPALIVE std::uint8_t* cpd_decode(const std::uint8_t* bytes, int length,
                                              int shown_width, int shown_height, int* size) {
  cp::decode::Result result = cp::decode::Error::OutOfMemory;
  try {
    result = cp::decode::decode({bytes, static_cast<std::size_t>(length)}, false,
                                {shown_width, shown_height});
  } catch (...) {  // what a decoder can throw comes from running short of memory
  }
  std::vector<std::uint8_t> block;
  try {
    block = cp::decoded_block(result);
  } catch (...) {
    block = cp::decoded_block(cp::decode::Error::OutOfMemory);
  }
  auto* copy = static_cast<std::uint8_t*>(std::malloc(block.size()));
  if (!copy) return nullptr;
  std::memcpy(copy, block.data(), block.size());
  *size = static_cast<int>(block.size());
  return copy;
}

}  // extern "C"
