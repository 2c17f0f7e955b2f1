/*
 * Reads a GIF's frames back two ways for the export tests: through our block reader and
 * compositor, and through stb_image's GIF loader. Each reader returns the RGBA screen after every
 * image and the delays in hundredths of a second. gif_blocks parses the block index. When that
 * parse fails, it records a test failure and returns an empty stream, so callers see zero images
 * and go on. read_with_ours reads the delays from that index and then hands the stream to the
 * compositor, which draws one image per call.
 */
#include "gif_reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <variant>

#include "core/decode/gif_compositor.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_GIF
#include <stb/stb_image.h>

namespace cp::exporting::check {

decode::GifStream gif_blocks(const std::vector<std::uint8_t>& gif) {
  auto stream = decode::read_gif_stream(gif);
  if (std::holds_alternative<decode::Error>(stream)) {
    ADD_FAILURE() << "our decoder refuses the GIF";
    return {};
  }
  return std::get<decode::GifStream>(std::move(stream));
}

ReadFrames read_with_ours(const std::vector<std::uint8_t>& gif) {
  ReadFrames read;
  decode::GifStream stream = gif_blocks(gif);
  // The count and the delays are read here because the stream is moved into the compositor below.
  const std::size_t images = stream.images.size();
  for (const auto& image : stream.images) read.delays_cs.push_back(image.delay);
  decode::GifCompositor compositor(gif, std::move(stream));
  for (std::size_t i = 0; i < images; ++i) {
    const auto drawn = compositor.draw_next();
    EXPECT_EQ(drawn.decoded.end, decode::LzwEnd::EndCode) << "image " << i;
    read.frames.push_back(compositor.screen());
  }
  return read;
}

ReadFrames read_with_stb(const std::vector<std::uint8_t>& gif) {
  ReadFrames read;
  int* delays = nullptr;
  int width = 0, height = 0, layers = 0, channels = 0;
  stbi_uc* pixels = stbi_load_gif_from_memory(gif.data(), static_cast<int>(gif.size()), &delays,
                                              &width, &height, &layers, &channels, 4);
  if (!pixels) {
    ADD_FAILURE() << "stb_image refuses the GIF: " << stbi_failure_reason();
    return read;
  }
  // Layers lie back to back, each width × height × 4 bytes, because 4 channels were requested. A
  // 40×30 frame is 4,800 bytes.
  const std::size_t frame_bytes = static_cast<std::size_t>(width) * height * 4;
  for (int layer = 0; layer < layers; ++layer) {
    decode::Picture frame{width, height, false, {}};
    frame.rgba.assign(pixels + frame_bytes * layer, pixels + frame_bytes * (layer + 1));
    read.frames.push_back(std::move(frame));
    // Integer division: 70 ms and 75 ms both give 7.
    read.delays_cs.push_back(delays[layer] / 10);  // stb gives milliseconds
  }
  stbi_image_free(pixels);
  stbi_image_free(delays);
  return read;
}

}  // namespace cp::exporting::check
