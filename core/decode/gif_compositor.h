#pragma once

// Composes a GIF's images one after the other on its logical screen, the way the picture box
// plays them: the screen starts transparent (the box blends it over its own background), each
// image is drawn over what is there, and after the last image the first one comes again.

#include <cstddef>
#include <vector>

#include "gif_image.h"

namespace cp::decode {

class GifCompositor {
 public:
  // The stream's bytes must outlive the compositor; stream is their block index.
  GifCompositor(Bytes bytes, GifStream stream);

  struct Drawn {
    LzwResult decoded;
    int delay_ms = 0;  // how long the image stays
  };

  // Disposes of the previous image as it asked, then draws the next one. Needs an image.
  Drawn draw_next();

  const Picture& screen() const { return screen_; }
  Picture take_screen() { return std::move(screen_); }
  std::size_t image_count() const { return stream_.images.size(); }
  const GifImage& image(std::size_t index) const { return stream_.images[index]; }

 private:
  void dispose_previous();
  void save(const GifRect& area);

  GifStream stream_;
  GifImageDecoder decoder_;
  Picture screen_;
  std::size_t next_ = 0;
  GifRect saved_area_;  // what the previous image asked to have restored; empty for none
  std::vector<std::uint8_t> saved_;
};

// GIF89a section 23: the delay is in hundredths of a second. 0 means "as fast as possible";
// the box plays it at 50 ms, which also keeps an animation from spinning.
int delay_ms(const GifImage& image);

}  // namespace cp::decode
