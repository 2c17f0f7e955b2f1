#include "core/pipeline/box_rendering.h"

#include <algorithm>

namespace cp {
namespace {

void render_into(BoxRendering& rendering, const SharedPicture& picture, bool animate,
                 const DecodeQueue& pipeline) {
  if (!picture.decoded()) pipeline.entering(Step::Decode);
  const SharedPicture decoded = picture.decode(animate);
  if (const decode::Error* error = decoded.error()) {
    rendering.error = *error;
    return;
  }
  const auto& result = std::get<decode::Decoded>(*decoded.decoded());
  if (result.animation && animate) {
    rendering.animation = result.animation->replay();
    rendering.picture_width = rendering.animation->width();
    rendering.picture_height = rendering.animation->height();
    return;
  }
  rendering.picture_width = result.still.width;
  rendering.picture_height = result.still.height;
  rendering.opaque = !result.still.has_alpha;
  pipeline.entering(Step::Prepare);
  rendering.prepared = prepare_set(result.still, rendering.look);
}

}  // namespace

BoxRendering render_for_box(const SharedPicture& picture, const Look& look, bool animate,
                            const DecodeQueue& pipeline) noexcept {
  BoxRendering rendering;
  try {
    rendering.look = look;
    render_into(rendering, picture, animate, pipeline);
  } catch (...) {
    rendering.prepared = {};
    rendering.animation.reset();
    rendering.error = decode::Error::OutOfMemory;
  }
  return rendering;
}

Placed stretched_place(const Look& look, int pw, int ph) {
  Placed placed = place_picture(look.mode, look.width, look.height, pw, ph);
  if (look.mode == DisplayMode::TopLeft) {  // only what the box shows was prepared
    placed.width = std::min(placed.width, look.width);
    placed.height = std::min(placed.height, look.height);
  }
  return placed;
}

}  // namespace cp
