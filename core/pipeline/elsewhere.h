#pragma once

#include <functional>

#include "core/model/loaded_picture.h"
#include "core/model/platform.h"
#include "core/picture/prepare.h"
#include "core/picture/shared_picture.h"
#include "core/pipeline/box_rendering.h"

namespace cp {

// Where a front end without threads has the pipeline's long jobs done away from its event loop
// (the page: in its decoding worker, another instance of the core that keeps the large files it
// reads). A job handed over here is not waited for: its result comes back in a turn of the event
// loop, and the loop goes on meanwhile. A job that cannot be done gives its refusal or error; a
// result always comes, once, unless the front end goes first.
class Elsewhere {
 public:
  virtual ~Elsewhere() = default;

  // Whether the source is read and decoded elsewhere (the page's own files are: only its worker
  // can read them).
  virtual bool loads(const PictureSource& source) const = 0;
  // As read_and_decode_picture does, for what the source is shown within; the picture it gives
  // may keep its bytes elsewhere.
  virtual void load(const PictureSource& source, std::function<void(LoadedPicture)> done) = 0;

  // Whether the picture is rendered for a box of the look elsewhere (an animation plays where
  // it is shown).
  virtual bool renders(const SharedPicture& picture, const Look& look, bool animate) const = 0;
  // As render_for_box does for a still picture.
  virtual void render(const SharedPicture& picture, const Look& look,
                      std::function<void(BoxRendering)> done) = 0;
};

}  // namespace cp
