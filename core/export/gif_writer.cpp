/*
 * Encodes frames into a looping GIF one at a time. The first frame goes through start(), which
 * writes the header, the looping extension and the whole picture in the global palette. Each later
 * frame is narrowed by gather() to the pixels a viewer would show wrong, priced against global and
 * local palettes by choose_palette(), dithered, and given a transparent index for the pixels it
 * leaves alone. previous_ and shown_ carry the only state between frames. out_ holds the newest
 * frame back, so lengthen() can rewrite its delay until finish() writes the trailer.
 */
#include "core/export/gif_writer.h"

#include <array>
#include <stdexcept>

#include "core/export/gif_blocks.h"
#include "core/export/palette_fitter.h"

namespace cp::exporting {

namespace {

// The GIF delay and screen sizes are 16-bit fields, and a colour table entry is three bytes of
// RGB.
constexpr int kMaxDelayCs = 65535;
constexpr int kMaxSide = 65535;
constexpr int kBytesPerEntry = 3;
// A local palette is fitted anew for each frame that takes one: a single k-means step gets
// most of the gain at a third of the cost of the global palette's three.
constexpr int kLocalRefinements = 1;

// The arithmetic is done in size_t because 65535 × 65535 overflows int; index_of(0, height, width)
// serves as the pixel count.
std::size_t index_of(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// The squared error of giving each colour its nearest palette colour, weighted by count.
double squared_error(const std::vector<ColourHistogram::Entry>& colours, NearestColour& nearest) {
  double sum = 0;
  for (const auto& [colour, count] : colours)
    sum += static_cast<double>(count) * nearest.find(colour).distance2;
  return sum;
}

// The bytes a frame's drawn pixels cost: about the width of the codes that LZW starts from for
// the table, since dithered pictures compress little beyond that.
double data_bytes(std::size_t drawn, int entries) {
  // For example, 800 drawn pixels with a 16-entry table start at 4-bit codes: 800 × 4 / 8 = 400
  // bytes.
  return static_cast<double>(drawn) * min_code_size_for(entries) / 8;
}

}  // namespace

GifWriter::GifWriter(int width, int height, Sink sink, Palette global, GifOptions options)
    : width_(width),
      height_(height),
      sink_(std::move(sink)),
      options_(options),
      global_(std::move(global)) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw std::invalid_argument("a GIF is 1 to 65535 pixels wide and high");
  // An empty global palette is allowed here; start() fits one to the first frame.
  if (global_.size() > kGifColours)
    throw std::invalid_argument("a GIF palette holds at most 256 colours");
}

void GifWriter::add_frame(const decode::Picture& frame, int delay_cs) {
  if (stopped_) throw std::logic_error("the GIF is finished");
  // The RGBA buffer must hold exactly width × height × 4 bytes, or later indexing would run past
  // it.
  if (frame.width != width_ || frame.height != height_ ||
      frame.rgba.size() != index_of(0, height_, width_) * 4)
    throw std::invalid_argument("the frame is not the size of the GIF");
  if (delay_cs < 0 || delay_cs > kMaxDelayCs)
    throw std::invalid_argument("a GIF delay is 0 to 65535 hundredths of a second");
  if (images_ == 0) {
    start(frame, delay_cs);
    return;
  }
  // The frame is compared with the previous frame, not with what is shown, so pixels that merely
  // differ from their dithered display are not redrawn.
  const Rect changed = changed_rect(frame.rgba.data(), previous_.data(), width_, height_);
  // A change can still leave nothing to draw when every changed pixel already shows its new
  // colour.
  const Rect rect = changed.empty() ? Rect{} : gather(frame, changed);
  // This must follow gather(), which reads previous_ as it was; remembering first would make every
  // pixel look unchanged.
  if (!changed.empty()) remember(frame, changed);
  // With nothing to draw, no image is written and the held-back frame is shown longer.
  if (rect.empty()) {
    lengthen(delay_cs);
    return;
  }
  // Only the pixels to be drawn go into the histogram, so any local palette fits just them.
  histogram_.clear();
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < draw_.size(); ++i) {
    if (!draw_[i]) continue;
    histogram_.add(colours_[i]);
    ++drawn;
  }
  // Any pixel in the rectangle that is not drawn must show through, which needs a transparent
  // index.
  const bool transparent_needed = drawn < draw_.size();
  const Choice choice = choose_palette(transparent_needed, drawn);
  indices_.assign(draw_.size(), 0);
  diffusion_.map(colours_, draw_, rect.width, rect.height, *choice.palette, *choice.nearest,
                 options_.dither, indices_);
  const int transparent = transparent_index(rect, choice, transparent_needed);
  // Undrawn pixels are overwritten after dithering, so their diffused error has already been
  // spent.
  if (transparent >= 0)
    for (std::size_t i = 0; i < draw_.size(); ++i)
      if (!draw_[i]) indices_[i] = static_cast<std::uint8_t>(transparent);
  put_image(rect, delay_cs, choice, transparent);
}

void GifWriter::start(const decode::Picture& frame, int delay_cs) {
  previous_ = frame.rgba;
  const std::size_t pixels = index_of(0, height_, width_);
  colours_.resize(pixels);
  // colours_ holds the whole frame here; gather() later shrinks it to a rectangle.
  for (std::size_t i = 0; i < pixels; ++i) colours_[i] = rgb_at(&frame.rgba[i * 4]);
  if (global_.empty()) {
    ColourHistogram histogram;
    for (const Rgb colour : colours_) histogram.add(colour);
    global_ = quantise(histogram, kGifColours);
  }
  global_nearest_.emplace(global_);
  // shown_ is filled by put_image(), since every pixel of the first frame is drawn.
  shown_.resize(pixels);
  draw_.assign(pixels, 1);
  indices_.assign(pixels, 0);
  put_header(out_, width_, height_, global_);
  put_looping(out_);
  const Choice choice{&global_, &*global_nearest_, false};
  diffusion_.map(colours_, draw_, width_, height_, global_, *global_nearest_, options_.dither,
                 indices_);
  put_image({0, 0, width_, height_}, delay_cs, choice, -1);
}

Rect GifWriter::gather(const decode::Picture& frame, const Rect& changed) {
  // A pixel is drawn only if it differs both from the previous frame and from what the viewer
  // shows.
  const auto needs_drawing = [&](std::size_t i) {
    const Rgb colour = rgb_at(&frame.rgba[i * 4]);
    return colour != rgb_at(&previous_[i * 4]) && colour != shown_[i];
  };
  int left = width_, right = -1, top = height_, bottom = -1;
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    for (int x = changed.left; x < changed.left + changed.width; ++x) {
      if (!needs_drawing(index_of(x, y, width_))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      // Rows are scanned in order, so the latest row with a hit is the bottom; for example, hits
      // at (3,2) and (5,4) give the rectangle {3, 2, 3, 3}.
      bottom = y;
    }
  }
  if (bottom < 0) return {};
  const Rect rect{left, top, right - left + 1, bottom - top + 1};
  colours_.resize(index_of(0, rect.height, rect.width));
  draw_.resize(colours_.size());
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const std::size_t i = index_of(rect.left + x, rect.top + y, width_);
      colours_[index_of(x, y, rect.width)] = rgb_at(&frame.rgba[i * 4]);
      draw_[index_of(x, y, rect.width)] = needs_drawing(i) ? 1 : 0;
    }
  }
  return rect;
}

void GifWriter::remember(const decode::Picture& frame, const Rect& changed) {
  // Only the changed rectangle's rows are copied into previous_.
  for (int y = changed.top; y < changed.top + changed.height; ++y) {
    const std::size_t from = index_of(changed.left, y, width_) * 4;
    std::copy_n(frame.rgba.begin() + static_cast<std::ptrdiff_t>(from),
                static_cast<std::size_t>(changed.width) * 4,
                previous_.begin() + static_cast<std::ptrdiff_t>(from));
  }
}

GifWriter::Choice GifWriter::choose_palette(bool transparent_needed, std::size_t drawn) {
  // The global table is already in the header, so its cost counts only the error and the code
  // bytes.
  const Choice global{&global_, &*global_nearest_, false};
  const double per_byte = options_.error_per_byte;
  const double global_error = squared_error(histogram_.entries(), *global_nearest_);
  const double global_cost =
      global_error + per_byte * data_bytes(drawn, table_entries(static_cast<int>(global_.size())));
  // Not even the smallest table without any error could do better.
  const int smallest = table_entries(1);
  // For example, with 800 drawn pixels and a per-byte weight of 256, the bound is 256 × (6 + 200)
  // = 52736; a 2-entry global palette with no error costs 51200 and wins outright.
  if (global_cost <= per_byte * (kBytesPerEntry * smallest + data_bytes(drawn, smallest)))
    return global;
  // A local table keeps one entry free so the transparent index never displaces a colour.
  const int reserved = transparent_needed ? 1 : 0;
  const PaletteFitter fitter(histogram_, kGifColours - reserved);
  // Where the colours can be kept exactly, they are: few colours dithered would be noise.
  const bool exact = global_error == 0 || fitter.errors().back() == 0;
  int best_colours = 0;
  double best_cost = global_cost;
  // Table sizes 2, 4, …, 256 are tried; each gets the fitter's error for its size less the
  // reserved entry.
  for (int entries = smallest; entries <= kGifColours; entries *= 2) {
    const int colours = entries - reserved;
    const double error = fitter.errors()[static_cast<std::size_t>(colours - 1)];
    if (exact && error > 0) continue;
    const double cost = error + per_byte * (kBytesPerEntry * entries + data_bytes(drawn, entries));
    if (cost < best_cost) {
      best_cost = cost;
      best_colours = colours;
    }
  }
  // No local size beat the global cost.
  if (best_colours == 0) return global;
  local_ = fitter.palette(best_colours, kLocalRefinements);
  local_nearest_.emplace(local_);
  return {&local_, &*local_nearest_, true};
}

int GifWriter::transparent_index(const Rect& rect, const Choice& choice, bool transparent_needed) {
  if (!transparent_needed) return -1;
  // Indices already used by drawn pixels can't mean transparent.
  if (choice.local) return static_cast<int>(local_.size());  // the entry kept free for it
  std::array<bool, kGifColours> used{};
  for (std::size_t i = 0; i < draw_.size(); ++i)
    if (draw_[i]) used[indices_[i]] = true;
  // The table is padded to a power of two, so indices at or above global_.size() are free unless
  // the dither used them; for example, 200 colours give a 256-entry table.
  const int entries = table_entries(static_cast<int>(global_.size()));
  for (int index = 0; index < entries; ++index)
    if (!used[static_cast<std::size_t>(index)]) return index;
  // Every index is drawn: what stays is written as the colour shown, or drawn anew where the
  // palette lacks that colour.
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const std::size_t i = index_of(x, y, rect.width);
      if (draw_[i]) continue;
      const auto kept =
          global_nearest_->find(shown_[index_of(rect.left + x, rect.top + y, width_)]);
      if (kept.distance2 == 0) {
        indices_[i] = static_cast<std::uint8_t>(kept.index);
      } else {
        indices_[i] = static_cast<std::uint8_t>(global_nearest_->find(colours_[i]).index);
        // Marking the pixel drawn lets put_image() record its new colour in shown_.
        draw_[i] = 1;
      }
    }
  }
  return -1;
}

void GifWriter::put_image(const Rect& rect, int delay_cs, const Choice& choice, int transparent) {
  // Flushing before writing keeps out_ holding only the newest frame, which lengthen() may still
  // change.
  if (images_ > 0) flush();  // the header goes out with the first frame
  delay_at_ = put_graphic_control(out_, delay_cs, transparent);
  delay_cs_ = delay_cs;
  // The reserved entry gets a filler colour, so the table covers the transparent index; entries
  // below then counts it.
  if (choice.local && transparent == static_cast<int>(local_.size())) local_.push_back(0);
  put_image_descriptor(out_, rect, choice.local ? &local_ : nullptr);
  const int entries = table_entries(static_cast<int>(choice.palette->size()));
  lzw_.encode(indices_, min_code_size_for(entries), out_);
  ++images_;
  // Only drawn pixels change what the viewer shows.
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const std::size_t i = index_of(x, y, rect.width);
      if (draw_[i])
        shown_[index_of(rect.left + x, rect.top + y, width_)] = (*choice.palette)[indices_[i]];
    }
  }
}

void GifWriter::lengthen(int delay_cs) {
  // For example, a held 65000 plus 1000 would exceed 65535, so a new frame carries the 1000.
  if (delay_cs_ + delay_cs <= kMaxDelayCs) {
    delay_cs_ += delay_cs;
    set_delay(out_, delay_at_, delay_cs_);
    return;
  }
  // The delay field is full: a frame of one transparent pixel carries the rest.
  flush();
  // Index 0 is transparent here, and a 1×1 image of it at the origin changes nothing on screen.
  delay_at_ = put_graphic_control(out_, delay_cs, 0);
  delay_cs_ = delay_cs;
  put_image_descriptor(out_, {0, 0, 1, 1}, nullptr);
  const std::uint8_t transparent = 0;
  lzw_.encode({&transparent, 1}, min_code_size_for(table_entries(static_cast<int>(global_.size()))),
              out_);
  ++images_;
}

void GifWriter::flush() {
  // An empty out_ has nothing to send to the sink.
  if (out_.empty()) return;
  stopped_ = true;  // stays so if the sink throws
  sink_(out_);
  stopped_ = false;
  out_.clear();
}

void GifWriter::finish() {
  if (stopped_) throw std::logic_error("the GIF is finished");
  if (images_ == 0) throw std::logic_error("a GIF needs a frame");
  // The trailer joins the held-back frame, and both go to the sink together.
  put_trailer(out_);
  flush();
  stopped_ = true;
}

GifWriter::Sink append_to(std::vector<std::uint8_t>& bytes) {
  // The buffer is captured by reference, not copied.
  return [&bytes](std::span<const std::uint8_t> piece) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  };
}

}  // namespace cp::exporting
