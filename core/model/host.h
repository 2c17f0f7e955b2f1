#pragma once

#include <functional>
#include <optional>

#include "core/decode/picture.h"
#include "core/model/encoded_animation.h"
#include "core/model/loaded_picture.h"
#include "core/model/platform.h"
#include "core/model/value.h"

namespace cp {

// What a handler can do: the operations of the window host that runs it. Handlers address
// windows and controls by number only, and reach the desktop only through the platform layer,
// so that they need no toolkit and tests can run them against a scripted desktop.
class Host {
 public:
  virtual ~Host() = default;

  // Loads a window from its declaration, owned by another or modal (then returns only once
  // the window is gone); false when it is not declared or already loaded.
  virtual bool load_window(WindowNumber window, WindowNumber owner, bool modal) = 0;
  // Moves the window's outer frame; what is not given stays.
  virtual void move_window(WindowNumber window, std::optional<int> left, std::optional<int> top,
                           std::optional<int> width, std::optional<int> height) = 0;
  // Destroys the window once the calling handler has returned.
  virtual void destroy_window(WindowNumber window) = 0;

  virtual Value read_property(WindowNumber window, ElementNumber element, int property) = 0;
  virtual void write_property(WindowNumber window, ElementNumber element, int property,
                              Value value) = 0;
  // The value the element's declaration gives the property (its starting value if none).
  virtual Value declared_property(WindowNumber window, ElementNumber element, int property) = 0;

  // The element with everything on it painted afresh at its declared size, one pixel a unit
  // whatever the screen's scale: what the user sees of it, even where a window covers it now.
  virtual std::optional<decode::Picture> render(WindowNumber window, ElementNumber element) = 0;

  // Reads the picture (a file, under the rules for picture files) and decodes it off the
  // user-interface thread for the picture box it goes to, with the busy cursor up meanwhile,
  // and calls `done` on the user-interface thread with what came of it. Windows paint and
  // animations play while it runs. A later load for the same box supersedes this one: `done`
  // is called for the newest load of a box only, whichever finishes first, and not at all if
  // the program ends first.
  virtual void load_picture(WindowNumber window, ElementNumber box, PictureSource source,
                            std::function<void(LoadedPicture)> done) = 0;

  // The element with everything on it over the whole cycle of its animated pictures, each on
  // its own timing, as an animated GIF (one frame when nothing animates): rendered as render()
  // does, moment by moment, and encoded off the user-interface thread while the windows go on,
  // with the busy cursor up. `done` gets the file, or why there is none, on the user-interface
  // thread; it is not called if the program ends first.
  virtual void render_animation(WindowNumber window, ElementNumber element,
                                std::function<void(EncodedAnimation)> done) = 0;

  // Ends the program at once with the exit code: no event fires afterwards.
  virtual void end_program(int exit_code) = 0;

  virtual Platform& platform() = 0;
};

}  // namespace cp
