// GIF: our LZW decoding to colour indices against giflib's DGifSlurp, which also stops at
// indices, and our whole decoding to RGBA against stb_image.

#include <gif_lib.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "bench.h"
#include "core/decode/formats.h"
#include "core/decode/gif_image.h"
#include "tests/writers/gif_builder.h"
#include "tests/writers/lzw_encoder.h"

namespace cp::bench {

namespace {

// The rows in the order an interlaced image stores them (GIF89a Appendix E).
std::vector<std::uint8_t> interlace(const std::vector<std::uint8_t>& indices) {
  // Emits the four passes in turn: every 8th row from 0, every 8th from 4, every 4th from 2, then
  // every 2nd from 1. For 10 rows the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. Each row appears
  // exactly once, so the output is the same size as the input.
  std::vector<std::uint8_t> stored;
  stored.reserve(indices.size());
  for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (int y = start; y < kHeight; y += step) {
      const auto row = indices.begin() + std::ptrdiff_t(y) * kWidth;
      stored.insert(stored.end(), row, row + kWidth);
    }
  }
  return stored;
}

std::vector<std::uint8_t> make_gif(Kind kind, bool interlaced) {
  const Indexed& picture = indexed_picture(kind);
  testing::GifBuilder gif(kWidth, kHeight, picture.palette);
  const auto& indices = interlaced ? interlace(picture.indices) : picture.indices;
  // The same 8 goes to the image descriptor and to the encoder, so the code size the file declares
  // matches the one its data was coded with.
  gif.image_data(0, 0, kWidth, kHeight, 8, testing::lzw_encode(indices, 8),
                 {.interlaced = interlaced, .local_palette = {}});
  return gif.trailer().bytes();
}

// Parses the stream, then LZW-decodes only the first image. It succeeds only if exactly width *
// height indices come out.
bool ours_to_indices(const std::vector<std::uint8_t>& bytes) {
  auto read = decode::read_gif_stream(bytes);
  const auto* stream = std::get_if<decode::GifStream>(&read);
  if (!stream || stream->images.empty()) return false;
  decode::GifImageDecoder decoder(bytes);  // new buffers each time, as giflib allocates its own
  const decode::LzwResult result = decoder.decode_indices(stream->images[0]);
  benchmark::DoNotOptimize(decoder.indices());
  return result.count == std::size_t(kWidth) * kHeight;
}

struct MemoryInput {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

int read_memory(GifFileType* gif, GifByteType* out, int count) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  // Clamping to the bytes left means a read past the end returns fewer bytes, and 0 at the end, so
  // at never passes size.
  const std::size_t n = std::min<std::size_t>(count, in->bytes->size() - in->at);
  std::memcpy(out, in->bytes->data() + in->at, n);
  in->at += n;
  return static_cast<int>(n);
}

bool giflib_to_indices(const std::vector<std::uint8_t>& bytes) {
  MemoryInput in{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&in, read_memory, &error);
  if (!gif) return false;
  // The built file holds one image, so any other count is a failure. The file is closed on every
  // path once DGifOpen succeeds.
  const bool read = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1;
  if (read) benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
  DGifCloseFile(gif, &error);
  return read;
}

// The pictures have no transparency, so stb_image's RGBA must be ours byte for byte.
std::string same_as_stb(const std::vector<std::uint8_t>& bytes) {
  // As a Check, this runs once before timing, so a mismatch skips the benchmark with the message
  // instead of timing wrong output.
  const decode::Result ours = decode::decode_gif(bytes, false);
  const auto* decoded = std::get_if<decode::Decoded>(&ours);
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> theirs(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                            &channels, 4),
      stbi_image_free);
  if (!decoded || !theirs) return "ours or stb_image cannot decode the picture";
  // Compares our RGBA bytes with the same number of bytes from stb_image's 4-channel buffer.
  const bool same =
      std::equal(decoded->still.rgba.begin(), decoded->still.rgba.end(), theirs.get());
  return same ? "" : "ours differs from stb_image";
}

}  // namespace

void register_gif_benchmarks() {
  for (const Kind kind : {Kind::Photo, Kind::Graphic}) {
    // Four inputs per kind, plain and interlaced. Each is shared by four benchmarks, so each GIF
    // is built only once.
    for (const bool interlaced : {false, true}) {
      const std::string picture = size_and_kind(kind) + (interlaced ? "_interlaced" : "");
      const Input input = made_once([=] { return make_gif(kind, interlaced); });
      const std::string indices = "gif_indices/", rgba = "gif_rgba/";
      add_decoding(indices + "ours/" + picture, input, ours_to_indices);
      add_decoding(indices + "giflib/" + picture, input, giflib_to_indices);
      add_decoding(
          rgba + "ours/" + picture, input,
          [](const auto& bytes) { return decodes(decode::decode_gif(bytes, false)); }, same_as_stb);
      add_decoding(rgba + "stb_image/" + picture, input,
                   [](const auto& bytes) { return stb_decodes(bytes); });
      // Index decoding carries a goal of 1.5 against giflib. The RGBA comparison below has no
      // goal.
      add_comparison("GIF to indices vs giflib, " + picture, indices + "ours/" + picture,
                     indices + "giflib/" + picture, 1.5);
      add_comparison("GIF to RGBA vs stb_image, " + picture, rgba + "ours/" + picture,
                     rgba + "stb_image/" + picture);
    }
  }
}

}  // namespace cp::bench
