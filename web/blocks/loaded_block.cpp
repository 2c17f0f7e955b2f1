/*
 * Turns a LoadedBlock into a byte block and back, in one order: the held number, the refusal, the
 * reason as a length and its bytes, then the file's bytes up to the block's end.
 */
#include "web/blocks/loaded_block.h"

#include "web/blocks/block_fields.h"

namespace cp {

std::vector<std::uint8_t> block_of(const LoadedBlock& loaded) {
  BlockWriter block;
  block.field(loaded.held);
  block.field(static_cast<std::int32_t>(loaded.refusal));
  block.text(loaded.reason);
  block.bytes(loaded.bytes);
  return block.take();
}

std::optional<LoadedBlock> loaded_of_block(std::span<const std::uint8_t> block) {
  BlockReader reader(block);
  LoadedBlock loaded;
  loaded.held = reader.field();
  const std::int32_t refusal = reader.field();
  loaded.reason = reader.text();
  const auto rest = reader.rest();
  loaded.bytes.assign(rest.begin(), rest.end());
  // A short block, or a refusal number below 0 or past Unusable, yields nothing.
  if (!reader.good() || refusal < 0 ||
      refusal > static_cast<int>(LoadedPicture::Refusal::Unusable)) {
    return std::nullopt;
  }
  loaded.refusal = static_cast<LoadedPicture::Refusal>(refusal);
  return loaded;
}

}  // namespace cp
