/*
 * Writes a BoxRendering into the block that the decoding worker hands back, and reads such a block
 * into a rendering for the asker's look. The block holds the error (0 for none, else the error
 * plus one), the picture's size, whether it is opaque and a count of prepared ratios. Then, for
 * each ratio, it holds the placed rectangle, the pixel size and width×height×4 BGRX bytes.
 */
#include "web/blocks/rendering_block.h"

#include "web/blocks/block_fields.h"

namespace cp {

std::vector<std::uint8_t> block_of(const BoxRendering& rendering) {
  BlockWriter block;
  block.field(rendering.error ? static_cast<std::int32_t>(*rendering.error) + 1 : 0);
  block.field(rendering.picture_width);
  block.field(rendering.picture_height);
  block.field(rendering.opaque);
  block.field(static_cast<std::int32_t>(rendering.prepared.by_ratio.size()));
  for (const Prepared& prepared : rendering.prepared.by_ratio) {
    const PixelsView pixels = prepared.view();
    block.field(prepared.placed.x);
    block.field(prepared.placed.y);
    block.field(prepared.placed.width);
    block.field(prepared.placed.height);
    block.field(pixels.width);
    block.field(pixels.height);
    block.bytes(pixels.bgrx);
  }
  return block.take();
}

std::optional<BoxRendering> rendering_of_block(std::span<const std::uint8_t> block,
                                               const Look& look) {
  BlockReader reader(block);
  BoxRendering rendering;
  rendering.look = look;
  const std::int32_t error = reader.field();
  // A negative value, or one past OutOfMemory plus one, means this is not a block; a stored 1
  // reads back as decode::Error value 0.
  if (error < 0 || error > static_cast<int>(decode::Error::OutOfMemory) + 1) return std::nullopt;
  if (error > 0) rendering.error = static_cast<decode::Error>(error - 1);
  rendering.picture_width = reader.field();
  rendering.picture_height = reader.field();
  rendering.opaque = reader.field() != 0;
  const std::int32_t count = reader.field();
  // A count of 0 is accepted. Any other count must equal the look's ratio count, or the block was
  // made for another look.
  if (count != 0 && count != static_cast<std::int32_t>(look.ratios.size())) return std::nullopt;
  rendering.prepared.look = look;
  for (std::int32_t i = 0; i < count && reader.good(); ++i) {
    Prepared prepared;
    prepared.placed = {reader.field(), reader.field(), reader.field(), reader.field()};
    const std::int32_t width = reader.field();
    const std::int32_t height = reader.field();
    if (width < 0 || height < 0) return std::nullopt;
    const auto bgrx =
        reader.bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    prepared.pixels = {width, height, {bgrx.begin(), bgrx.end()}};
    rendering.prepared.by_ratio.push_back(std::move(prepared));
  }
  // Leftover bytes after the last ratio also reject the block.
  if (!reader.good() || !reader.rest().empty()) return std::nullopt;
  return rendering;
}

}  // namespace cp
