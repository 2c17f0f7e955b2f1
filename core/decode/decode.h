#pragma once

// The one entry point to picture decoding: recognise picture bytes by content and decode
// them. Plain C++ without Qt, so that the program, the tests, the benchmarks, the fuzz
// targets and the command-line tools all share it.

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "error.h"
#include "picture.h"

namespace cp::decode {

enum class Format { Unknown, Bmp, Jpeg, Png, Icon, Cursor, Gif, Pcx256, PcxMono };

// The format by the first bytes alone; fewer than 8 bytes are never recognised.
Format recognise(Bytes bytes);

// An animated GIF: composes its images one after the other, looping without end.
class Animation {
 public:
  virtual ~Animation() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Disposes of the previous image, draws the next one into the composition and returns how
  // long it stays, in milliseconds.
  virtual int advance() = 0;
  // How long each image of one cycle stays, in milliseconds, in the order they are drawn.
  virtual std::vector<int> delays_ms() const = 0;
  // The logical screen as composed so far; transparent where no image has drawn.
  virtual const Picture& composition() const = 0;
  // A new animation of the same pictures at its first image, sharing the decoder's input: a
  // decoded result stays immutable, and every box that shows it plays an animation of its own.
  virtual std::unique_ptr<Animation> replay() const = 0;
};

struct Decoded {
  Format format = Format::Unknown;
  Picture still;                         // the picture, or an animation's first composition
  std::unique_ptr<Animation> animation;  // only for a GIF of several images, when asked for
  // The picture's own size when `still` is smaller, decoded for a smaller display (see
  // ShownWithin); 0 x 0 when `still` has the picture's own size.
  int own_width = 0;
  int own_height = 0;
  // The format makes a picture smaller as it decodes it, so decoding for another display may
  // give other pixels; `reduction` is how many times smaller than its own size `still` is (a
  // side divided by it, rounded up).
  bool reducible = false;
  int reduction = 1;
};

using Result = std::variant<Decoded, Error>;

// The most device pixels across and down that a picture is shown in. A decoder that can make a
// picture smaller as it decodes it does so while the picture, its sides divided exactly, stays
// at least four times this size (reduction.h), so that scaling it down to the display gives
// nearly the pixels that the whole picture gives: JPEG by its DCT scaling; non-interlaced PNG, BMP,
// PCX and a GIF's still picture by averaging blocks of pixels as rows are read or made. Interlaced
// PNGs, animated GIFs and icons come whole: an interlaced picture's rows are complete only after
// its last pass, an animation draws each image over the one before on its whole screen, and an icon
// is small. Nothing (0 x 0): the picture at its own size.
struct ShownWithin {
  int width = 0;
  int height = 0;
};

Result decode(Bytes bytes, bool animate = true, ShownWithin shown = {});

// Decoding the picture for `shown` gives the very pixels that it was decoded to.
bool decoded_alike(const Decoded& decoded, ShownWithin shown);

// The picture as drawn over an opaque background colour (0xRRGGBB): every pixel opaque.
Picture over_background(const Picture& picture, std::uint32_t background_rgb);

}  // namespace cp::decode
