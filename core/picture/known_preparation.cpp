/*
 * Matches a build-time preparation to a look and ratio, and gives it out as a Prepared that draws
 * the embedded bytes.
 */
#include "core/picture/known_preparation.h"

namespace cp {

bool KnownPreparation::fits(const Look& look, double at_ratio) const {
  return look.mode == mode && look.width == width && look.height == height &&
         (opaque || look.background_rgb == background_rgb) && look.scaling == scaling &&
         at_ratio == ratio;
}

Prepared KnownPreparation::prepared() const {
  // DisplayPixels keeps only the size, so view() returns known_bgrx.
  return {placed, {pixel_width, pixel_height, {}}, bgrx};
}

}  // namespace cp
