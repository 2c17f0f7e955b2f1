#pragma once

// How close an animated GIF comes to the true frames it was made from: each true frame against
// the image that a viewer shows when that frame starts, the GIF read by stb_image. Found by the
// GIF's delays, since a writer may leave out a frame that changes nothing and lengthen the one
// before instead.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace cp::bench {

struct Quality {
  std::size_t frames = 0;  // true frames compared
  double worst_psnr = std::numeric_limits<double>::infinity();
  double psnr_sum = 0;
};

// The true frame of a moment, RGBA of the GIF's size; valid until the next call.
using TrueFrame = std::function<const std::uint8_t*(std::size_t moment)>;

// starts_cs: when each true frame starts, in hundredths of a second of the GIF's time.
Quality measure(const std::vector<std::uint8_t>& gif, const std::vector<long>& starts_cs,
                const TrueFrame& truth);

// Sizes and PSNR side by side with the goals (no larger, worst frame no worse), for `moments`
// true frames.
void print_quality(std::size_t moments, std::size_t our_bytes, const Quality& ours,
                   std::size_t their_bytes, const Quality& theirs);

// One row of the table: figures of ours and ffmpeg's and whether the goal is met.
void print_seconds(const char* what, double ours, double theirs, const char* goal);

}  // namespace cp::bench
