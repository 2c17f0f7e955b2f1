#pragma once

#include <memory>
#include <optional>

#include "core/decode/decode.h"
#include "core/picture/prepare.h"
#include "core/picture/shared_picture.h"
#include "core/pipeline/step.h"

namespace cp {

// What the worker makes of a box's picture for one look.
struct BoxRendering {
  Look look;  // what it was made for
  std::optional<decode::Error> error;
  PreparedSet prepared;
  int picture_width = 0;
  int picture_height = 0;
  bool opaque = false;
  std::unique_ptr<decode::Animation> animation;  // the box's own, at its first image
};

// Decodes the picture (unless it comes decoded) and prepares it for the look, unless what that
// gives is known already (SharedPicture::known); an animated GIF comes back as an animation of
// its own instead. The full-size picture goes when this returns.
// Never throws: running short of memory gives a rendering whose error says so. Runs on the
// calling thread, which `entering` hears each slow step from before it is taken (the decode
// queue's worker announces its steps through it).
BoxRendering render_for_box(const SharedPicture& picture, const Look& look, bool animate,
                            const StepWatch& entering = {}) noexcept;

// Whether what rendering the picture for the look gives is known before the program ran
// (SharedPicture::known), for every ratio of the look: rendering it decodes nothing.
bool known_for(const SharedPicture& picture, const Look& look);

// The device pixels that a box of the look shows its picture within at the ratio; nothing for
// the top-left mode, which shows a picture at its own size.
decode::ShownWithin shown_within(const Look& look, double ratio);

// Where a preparation made for a picture of pw x ph goes when the look has changed since: the
// new look's place for that picture, onto which the old pixels are stretched until the new
// ones are ready.
Placed stretched_place(const Look& look, int pw, int ph);

}  // namespace cp
