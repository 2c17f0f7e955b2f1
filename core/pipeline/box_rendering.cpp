#include "core/pipeline/box_rendering.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace cp {
namespace {

const decode::Decoded& decoded_of(const SharedPicture& picture) {
  return std::get<decode::Decoded>(*picture.decoded());
}

// Each ratio is prepared from the picture as decoded for it, so that what a ratio shows never
// depends on the look's other ratios (the export has the same pixels at every display scale);
// one decoding serves every ratio that it decodes alike for. A picture that comes decoded
// serves the ratios it was decoded alike for; the others decode its bytes again.
void prepare_still(BoxRendering& rendering, const SharedPicture& picture, SharedPicture decoded,
                   const StepWatch& entering) {
  const Look& look = rendering.look;
  rendering.prepared.look = look;
  if (entering) entering(Step::Prepare);
  for (const double ratio : look.ratios) {
    const decode::ShownWithin shown = shown_within(look, ratio);
    if (!decode::decoded_alike(decoded_of(decoded), shown)) {
      if (picture.decoded() && decode::decoded_alike(decoded_of(picture), shown)) {
        decoded = picture;
      } else {
        if (entering) entering(Step::Decode);
        decoded = {};  // one large picture at a time
        decoded = picture.bytes_only().decode(false, shown);
      }
      if (const decode::Error* error = decoded.error()) {
        rendering.error = *error;
        rendering.prepared = {};
        return;
      }
    }
    Look at_ratio = look;
    at_ratio.ratios = {ratio};
    PreparedSet one = prepare_set(decoded_of(decoded).still, rendering.picture_width,
                                  rendering.picture_height, at_ratio);
    rendering.prepared.by_ratio.push_back(std::move(one.by_ratio.front()));
  }
}

// The preparations known before the program ran for each ratio of the look; none unless there
// is one for every ratio.
std::vector<const KnownPreparation*> known_preparations(const SharedPicture& picture,
                                                        const Look& look) {
  std::vector<const KnownPreparation*> found;
  const std::span<const KnownPreparation> preparations = picture.known();
  for (const double ratio : look.ratios) {
    const auto known = std::find_if(preparations.begin(), preparations.end(),
                                    [&](const KnownPreparation& k) { return k.fits(look, ratio); });
    if (known == preparations.end()) return {};
    found.push_back(&*known);
  }
  return found;
}

bool render_known(BoxRendering& rendering, const SharedPicture& picture) {
  const Look& look = rendering.look;
  const std::vector<const KnownPreparation*> found = known_preparations(picture, look);
  if (found.empty()) return false;
  rendering.picture_width = found.front()->own_width;
  rendering.picture_height = found.front()->own_height;
  rendering.opaque = found.front()->opaque;
  rendering.prepared.look = look;
  for (const KnownPreparation* known : found) {
    rendering.prepared.by_ratio.push_back(known->prepared());
  }
  return true;
}

void render_into(BoxRendering& rendering, const SharedPicture& picture, bool animate,
                 const StepWatch& entering) {
  if (render_known(rendering, picture)) return;
  const Look& look = rendering.look;
  if (!picture.decoded() && entering) entering(Step::Decode);
  SharedPicture decoded =
      picture.decode(animate, look.ratios.empty() ? decode::ShownWithin{}
                                                  : shown_within(look, look.ratios.front()));
  if (const decode::Error* error = decoded.error()) {
    rendering.error = *error;
    return;
  }
  const auto& result = decoded_of(decoded);
  if (result.animation && animate) {
    rendering.animation = result.animation->replay();
    rendering.picture_width = rendering.animation->width();
    rendering.picture_height = rendering.animation->height();
    return;
  }
  rendering.picture_width = result.own_width > 0 ? result.own_width : result.still.width;
  rendering.picture_height = result.own_height > 0 ? result.own_height : result.still.height;
  rendering.opaque = !result.still.has_alpha;
  prepare_still(rendering, picture, std::move(decoded), entering);
}

}  // namespace

bool known_for(const SharedPicture& picture, const Look& look) {
  return !known_preparations(picture, look).empty();
}

decode::ShownWithin shown_within(const Look& look, double ratio) {
  if (look.mode == DisplayMode::TopLeft) return {};
  return {static_cast<int>(std::ceil(look.width * ratio)),
          static_cast<int>(std::ceil(look.height * ratio))};
}

BoxRendering render_for_box(const SharedPicture& picture, const Look& look, bool animate,
                            const StepWatch& entering) noexcept {
  BoxRendering rendering;
  try {
    rendering.look = look;
    render_into(rendering, picture, animate, entering);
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
