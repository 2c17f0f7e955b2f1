/*
 * Loads pictures in the worker and keeps each decoded one in held_ under a number from next_.
 * Numbers start at 1, so a held value of 0 in render means "use the given bytes". Every answer
 * goes out as a LoadedBlock or BoxRendering block.
 */
#include "web/worker/picture_keeper.h"

#include <utility>

#include "core/model/picture_rules.h"
#include "core/pipeline/box_rendering.h"
#include "core/pipeline/picture_loading.h"
#include "web/blocks/loaded_block.h"
#include "web/blocks/rendering_block.h"

namespace cp {

std::vector<std::uint8_t> PictureKeeper::load(OpenedFile& file, decode::ShownWithin shown) {
  FileContent content = read_file_whole(file, picture_file_rules());
  // A GIF that was read without error goes back as its bytes, undecoded.
  if (content.error.empty() && decode::recognise(content.bytes) == decode::Format::Gif) {
    return block_of(LoadedBlock{.bytes = std::move(content.bytes)});
  }
  LoadedPicture loaded = decode_picture_file(std::move(content), shown);
  if (loaded.refusal != LoadedPicture::Refusal::None) {
    return block_of(LoadedBlock{.refusal = loaded.refusal, .reason = std::move(loaded.reason)});
  }
  // Numbers only grow, so a dropped picture's number is never given to another.
  const int held = next_++;
  held_.emplace(held, std::move(loaded.picture));
  return block_of(LoadedBlock{.held = held});
}

std::vector<std::uint8_t> PictureKeeper::render(int held, decode::Bytes bytes, const Look& look) {
  SharedPicture picture = SharedPicture::borrowed(bytes);
  if (held != 0) {
    const auto kept = held_.find(held);
    // An unknown or dropped number gives a rendering that carries the look with Error::Empty.
    if (kept == held_.end()) {
      BoxRendering gone;
      gone.look = look;
      gone.error = decode::Error::Empty;
      return block_of(gone);
    }
    // The kept decoding is handed to this rendering and replaced by bytes_only(), so later
    // renderings decode again from the bytes.
    picture = std::exchange(kept->second, kept->second.bytes_only());
  }
  return block_of(render_for_box(picture, look, false));
}

// Dropping a number that is not kept does nothing.
void PictureKeeper::drop(int held) { held_.erase(held); }

}  // namespace cp
