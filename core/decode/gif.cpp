#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "formats.h"
#include "gif_compositor.h"
#include "raster.h"
#include "rows.h"

namespace cp::decode {

namespace {

constexpr int kNoMemoryDelayMs = 50;

// An animated GIF for the picture box. Keeps its own copy of the stream, shared with its
// replays, since the box's bytes may change while it plays. The first image is drawn at once,
// so that the composition is never empty; the first advance() shows it for its delay, every
// later one draws the next.
class GifAnimation final : public Animation {
 public:
  GifAnimation(Bytes bytes, GifStream stream)
      : GifAnimation(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()),
                     std::move(stream)) {}

  GifAnimation(std::shared_ptr<const std::vector<std::uint8_t>> bytes, GifStream stream)
      : bytes_(std::move(bytes)), stream_(stream), compositor_(*bytes_, std::move(stream)) {
    first_delay_ms_ = compositor_.draw_next().delay_ms;
  }

  std::unique_ptr<Animation> replay() const override {
    return std::make_unique<GifAnimation>(bytes_, stream_);
  }

  int width() const override { return compositor_.screen().width; }
  int height() const override { return compositor_.screen().height; }
  const Picture& composition() const override { return compositor_.screen(); }

  std::vector<int> delays_ms() const override {
    std::vector<int> delays;
    for (std::size_t i = 0; i < compositor_.image_count(); ++i) {
      delays.push_back(delay_ms(compositor_.image(i)));
    }
    return delays;
  }

  int advance() override {
    if (first_delay_ms_ > 0) return std::exchange(first_delay_ms_, 0);
    try {
      return compositor_.draw_next().delay_ms;
    } catch (const std::bad_alloc&) {
      return kNoMemoryDelayMs;  // no memory for this image's buffers: it is left out
    }
  }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  GifStream stream_;  // the block index, for replays
  GifCompositor compositor_;
  int first_delay_ms_ = 0;
};

// A lone image that decodes to nothing at all, because its data is corrupt or missing, leaves
// nothing to show: refused, so that the box keeps the picture it has.
bool nothing_to_show(const GifImage& image, const LzwResult& decoded) {
  const bool has_pixels = image.rect.width > 0 && image.rect.height > 0;
  const bool failed = decoded.end == LzwEnd::BadCode || decoded.end == LzwEnd::BadCodeSize ||
                      decoded.end == LzwEnd::DataEnded;
  return has_pixels && decoded.count == 0 && failed;
}

Result decode_whole_still(Bytes bytes, GifStream stream) {
  GifCompositor compositor(bytes, std::move(stream));
  if (compositor.image_count() > 0) {
    const GifCompositor::Drawn drawn = compositor.draw_next();
    if (compositor.image_count() == 1 && nothing_to_show(compositor.image(0), drawn.decoded)) {
      return drawn.decoded.end == LzwEnd::DataEnded ? Error::Truncated : Error::Corrupt;
    }
  }
  Decoded decoded;
  decoded.format = Format::Gif;
  decoded.still = compositor.take_screen();
  decoded.reducible = true;
  return decoded;
}

// The first image over the transparent screen, shown much smaller than the screen: only the part
// of the screen that the image covers is drawn whole, and the screen is made of it row by row,
// so that a huge screen with a small image costs the image's pixels, not the screen's.
Result decode_shrunk_still(Bytes bytes, const GifStream& stream, int reduction) {
  const int width = stream.width, height = stream.height;
  GifRect covered;
  Picture drawn;
  if (!stream.images.empty()) {
    GifImage first = stream.images.front();
    covered = clip(first.rect, width, height);
    drawn = sized_picture(covered.width, covered.height);
    first.rect.left -= covered.left;  // drawn at the covered area's corner
    first.rect.top -= covered.top;
    const LzwResult decoded = GifImageDecoder(bytes).draw(first, drawn);
    if (stream.images.size() == 1 && nothing_to_show(stream.images.front(), decoded)) {
      return decoded.end == LzwEnd::DataEnded ? Error::Truncated : Error::Corrupt;
    }
  }
  PictureRows rows(width, height, reduction);
  const std::size_t covered_bytes = std::size_t(covered.width) * 4;
  for (int y = 0; y < height; ++y) {
    const int in_area = y - covered.top;
    if (covered_bytes == 0 || in_area < 0 || in_area >= covered.height) {
      rows.transparent(y);
      continue;
    }
    std::uint8_t* row = rows.row(y);
    std::fill_n(row, std::size_t(width) * 4, 0);
    std::copy_n(drawn.rgba.data() + std::size_t(in_area) * covered_bytes, covered_bytes,
                row + std::size_t(covered.left) * 4);
    rows.done(y);
  }
  return rows.take_decoded(Format::Gif);
}

Result decode_still(Bytes bytes, GifStream stream, ShownWithin shown) {
  const int reduction = row_reduction(stream.width, stream.height, shown);
  if (reduction == 1) return decode_whole_still(bytes, std::move(stream));
  return decode_shrunk_still(bytes, stream, reduction);
}

Result decode_animation(Bytes bytes, GifStream stream) {
  auto animation = std::make_unique<GifAnimation>(bytes, std::move(stream));
  Decoded decoded;
  decoded.format = Format::Gif;
  decoded.still = animation->composition();
  decoded.animation = std::move(animation);
  return decoded;
}

}  // namespace

// One image, or animation not wanted: a still picture of the first composition. Several
// images: an animation as well. A GIF without images is a transparent screen.
Result decode_gif(Bytes bytes, bool animate) { return decode_gif_within(bytes, animate, {}); }

Result decode_gif_within(Bytes bytes, bool animate, ShownWithin shown) {
  try {
    auto read = read_gif_stream(bytes);
    if (const Error* error = std::get_if<Error>(&read)) return *error;
    GifStream& stream = std::get<GifStream>(read);
    if (animate && stream.images.size() > 1) return decode_animation(bytes, std::move(stream));
    return decode_still(bytes, std::move(stream), shown);
  } catch (const std::bad_alloc&) {
    return Error::OutOfMemory;
  }
}

}  // namespace cp::decode
