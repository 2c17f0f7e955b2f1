#include "core/host/animated_composition.h"

#include "core/model/properties.h"

namespace cp {
namespace {

// The box's picture as it plays: nothing for a still picture, or a box that does not animate.
std::unique_ptr<decode::Animation> animation_of(Composition& composition, ElementNumber box) {
  namespace p = prop::picture_box;
  if (as_int(composition.read_property(box, p::kAnimation)) == 0) return nullptr;
  const SharedPicture picture = as_picture(composition.read_property(box, p::kPicture)).decode();
  const auto* decoded =
      picture.decoded() ? std::get_if<decode::Decoded>(picture.decoded()) : nullptr;
  if (!decoded || !decoded->animation) return nullptr;
  auto animation = decoded->animation->replay();
  animation->advance();  // the first image is drawn already: this takes its delay
  return animation;
}

}  // namespace

AnimatedComposition::AnimatedComposition(Composition& composition) : composition_(composition) {
  std::vector<std::vector<int>> delays;
  for (const ElementNumber box : composition.elements_of(Kind::PictureBox)) {
    auto animation = animation_of(composition, box);
    if (!animation) continue;
    delays.push_back(animation->delays_ms());
    if (delays.back().size() < 2) {
      delays.pop_back();
      continue;
    }
    slots_.push_back({box, std::move(animation), delays.back().size(), 0});
  }
  timeline_ = exporting::make_timeline(delays);
}

AnimatedComposition::~AnimatedComposition() {
  for (const Slot& slot : slots_) composition_.show_still(slot.box, nullptr);
}

// An animation draws its images in turn only: a moment later in the cycle is reached by drawing
// those between, and the first again after the last.
void AnimatedComposition::show(Slot& slot, std::size_t image) {
  while (slot.image != image) {
    slot.animation->advance();
    slot.image = (slot.image + 1) % slot.images;
  }
  composition_.show_still(slot.box, &slot.animation->composition());
}

Rendering AnimatedComposition::render(std::size_t moment, double scale) {
  const exporting::Moment& at = timeline_.moments.at(moment);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    show(slots_[i], static_cast<std::size_t>(at.frames.at(i)));
  }
  return composition_.render(scale);
}

}  // namespace cp
