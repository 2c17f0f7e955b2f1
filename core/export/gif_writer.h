#pragma once

// Writes an animation as a GIF89a that loops for ever, one frame at a time: each frame is the
// whole opaque composition at one moment, and the writer keeps only the previous frame and
// what a viewer shows at that point, never the frames before.
//
// The first frame is stored whole in the global palette. Each later frame stores only the
// rectangle that holds its changes; inside it, the pixels a viewer already shows right are
// transparent, so what does not change keeps the pixels (and the dithering) it was first given
// and never flickers. A rectangle takes the global palette or a local one of the size that
// costs least in error and bytes together (GifOptions). Output goes to the sink in pieces: the
// last frame is held back until the next one, whose delay it takes over when nothing changed.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/decode/picture.h"
#include "core/export/colour.h"
#include "core/export/colour_histogram.h"
#include "core/export/error_diffusion.h"
#include "core/export/frame_changes.h"
#include "core/export/lzw_encoder.h"
#include "core/export/nearest_colour.h"

namespace cp::exporting {

struct GifOptions {
  bool dither = true;
  // What a byte of the file is worth in summed squared RGB error: a frame takes the palette,
  // global or local of some size, whose error plus its bytes (table and codes) so weighed is
  // least; colours that can stay exact always do. Measured on the benchmark's slots against
  // 256: 64 makes the file 12 % larger for 0.7 dB, 1024 makes it 22 % smaller and 3.5 dB worse.
  double error_per_byte = 256;
};

class GifWriter {
 public:
  using Sink = std::function<void(std::span<const std::uint8_t>)>;

  // global: the palette of the first frame and of every later one that it serves, at most 256
  // colours, e.g. ColourSurvey::global_palette() of the same frames; empty to fit it to the
  // first frame. A sink that throws stops the writer, which then takes no more frames.
  GifWriter(int width, int height, Sink sink, Palette global = {}, GifOptions options = {});

  // A frame of the writer's size (alpha ignored) shown for delay_cs hundredths of a second
  // (0 to 65535). Throws std::invalid_argument for a frame or delay that does not fit, and
  // std::logic_error after finish().
  void add_frame(const decode::Picture& frame, int delay_cs);

  // Writes what is held back and the trailer. Needs a frame.
  void finish();

  int images_written() const { return images_; }

 private:
  struct Choice {
    const Palette* palette;
    NearestColour* nearest;
    bool local;
  };

  void start(const decode::Picture& frame, int delay_cs);
  // Which pixels of the changed rectangle to draw, into colours_ and draw_ over the smallest
  // rectangle that holds them; returns that rectangle, empty when nothing needs drawing.
  Rect gather(const decode::Picture& frame, const Rect& changed);
  void remember(const decode::Picture& frame, const Rect& changed);
  Choice choose_palette(bool transparent_needed, std::size_t drawn);
  int transparent_index(const Rect& rect, const Choice& choice, bool transparent_needed);
  void put_image(const Rect& rect, int delay_cs, const Choice& choice, int transparent);
  void lengthen(int delay_cs);
  void flush();

  int width_;
  int height_;
  Sink sink_;
  GifOptions options_;
  Palette global_;
  std::optional<NearestColour> global_nearest_;

  std::vector<std::uint8_t> previous_;  // the last frame's RGBA
  std::vector<Rgb> shown_;              // what a viewer shows now

  std::vector<std::uint8_t> out_;  // bytes not yet given to the sink: the last frame's, at least
  std::size_t delay_at_ = 0;       // where in out_ that frame's delay lies
  int delay_cs_ = 0;               // its delay
  int images_ = 0;
  bool stopped_ = false;  // finished, or the sink failed

  // The rectangle being written, reused from frame to frame.
  std::vector<Rgb> colours_;
  std::vector<std::uint8_t> draw_;
  std::vector<std::uint8_t> indices_;
  ColourHistogram histogram_;
  Palette local_;
  std::optional<NearestColour> local_nearest_;
  ErrorDiffusion diffusion_;
  LzwEncoder lzw_;
};

// A sink that appends to a buffer, which must outlive the writer.
GifWriter::Sink append_to(std::vector<std::uint8_t>& bytes);

}  // namespace cp::exporting
