#include "gif_compositor.h"

#include <algorithm>
#include <cstring>

namespace cp::decode {

namespace {

constexpr int kZeroDelayMs = 50;

bool any_transparent(const Picture& picture) {
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
    if (picture.rgba[i] != 255) return true;
  }
  return false;
}

// Copies the rows of an area between the screen and a buffer of just that area.
template <typename Copy>
void for_area_rows(Picture& screen, const GifRect& area, Copy copy) {
  // An image wholly outside the screen leaves an empty area: there is nothing to copy, and
  // an empty save buffer has no data pointer to hand to memcpy.
  if (area.width <= 0 || area.height <= 0) return;
  const std::size_t row_bytes = std::size_t(area.width) * 4;
  for (int row = 0; row < area.height; ++row) {
    std::uint8_t* on_screen =
        screen.rgba.data() + (std::size_t(area.top + row) * screen.width + area.left) * 4;
    copy(on_screen, std::size_t(row) * row_bytes, row_bytes);
  }
}

}  // namespace

int delay_ms(const GifImage& image) { return image.delay == 0 ? kZeroDelayMs : image.delay * 10; }

GifCompositor::GifCompositor(Bytes bytes, GifStream stream)
    : stream_(std::move(stream)), decoder_(bytes) {
  screen_.width = stream_.width;
  screen_.height = stream_.height;
  screen_.has_alpha = true;
  screen_.rgba.assign(std::size_t(screen_.width) * screen_.height * 4, 0);
}

GifCompositor::Drawn GifCompositor::draw_next() {
  dispose_previous();
  const GifImage& image = stream_.images[next_];
  next_ = (next_ + 1) % stream_.images.size();
  // Restore to background (2) and restore to previous (3) are played alike, as the picture box
  // plays them: the area the image covers is saved before it is drawn and put back afterwards.
  // Over the transparent start that is the background too; where an earlier image lies
  // beneath, that image shows again rather than a hole.
  if (image.disposal == GifDisposal::RestoreBackground ||
      image.disposal == GifDisposal::RestorePrevious) {
    save(clip(image.rect, screen_.width, screen_.height));
  }
  Drawn drawn;
  drawn.decoded = decoder_.draw(image, screen_);
  drawn.delay_ms = delay_ms(image);
  screen_.has_alpha = any_transparent(screen_);
  return drawn;
}

void GifCompositor::save(const GifRect& area) {
  saved_.resize(std::size_t(area.width) * area.height * 4);  // first: it may throw
  saved_area_ = area;
  for_area_rows(screen_, area, [&](std::uint8_t* on_screen, std::size_t at, std::size_t bytes) {
    std::memcpy(saved_.data() + at, on_screen, bytes);
  });
}

void GifCompositor::dispose_previous() {
  for_area_rows(screen_, saved_area_,
                [&](std::uint8_t* on_screen, std::size_t at, std::size_t bytes) {
                  std::memcpy(on_screen, saved_.data() + at, bytes);
                });
  saved_area_ = {};
}

}  // namespace cp::decode
