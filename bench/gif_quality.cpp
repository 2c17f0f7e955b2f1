/*
 * Scores an animated GIF against the true frames it was made from. `measure` decodes the GIF with
 * StbGifFrames and walks its images by their delays to find the one on screen when each true frame
 * starts. It scores that pair by PSNR and adds the score to a Quality's worst value, sum and
 * count. `print_quality` and `print_seconds` then lay out two such results side by side, marking
 * each goal met or MISSED.
 */
#include "gif_quality.h"

#include <cmath>
#include <cstdio>

#include "stb_gif_frames.h"

namespace cp::bench {
namespace {

// Only the three colour channels count; alpha at i + 3 is skipped, so the mean is over 3 × pixels
// samples. For example, an MSE of 6.5025 gives 10 × log10(65025 / 6.5025) = 40 dB.
double psnr(const std::uint8_t* a, const std::uint8_t* b, std::size_t pixels) {
  double sum = 0;
  for (std::size_t i = 0; i < pixels * 4; i += 4)
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = a[i + c] - b[i + c];
      sum += d * d;
    }
  const double mse = sum / (3.0 * pixels);
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);  // 99: identical
}

const char* met(bool goal) { return goal ? "met" : "MISSED"; }

}  // namespace

Quality measure(const std::vector<std::uint8_t>& gif, const std::vector<long>& starts_cs,
                const TrueFrame& truth) {
  Quality quality;
  StbGifFrames frames(gif);
  const std::uint8_t* shown = frames.next();
  // shown_until is the time, in hundredths, at which the current image gives way to the next.
  long shown_until = shown ? frames.delay_cs() : 0;
  // Each true frame from `truth` must have the GIF's width and height, since this count sets how
  // far both buffers are read.
  const std::size_t pixels = static_cast<std::size_t>(frames.width()) * frames.height();
  for (std::size_t i = 0; i < starts_cs.size() && shown; ++i) {
    // Steps past images that end at or before this moment starts. With delays 5 and 3 and starts
    // 0, 5, 7, moment 0 gets image 0, and moments 5 and 7 both get image 1 (shown until 8). An
    // image with a zero delay ends where it starts, so it is always stepped over.
    while (shown && starts_cs[i] >= shown_until) {
      shown = frames.next();
      shown_until += shown ? frames.delay_cs() : 0;
    }
    // The GIF ran out before the moments did, so frames stays below their count and
    // `print_quality` reports MISMATCH.
    if (!shown) break;
    const double p = psnr(shown, truth(i), pixels);
    quality.worst_psnr = std::min(quality.worst_psnr, p);
    quality.psnr_sum += p;
    ++quality.frames;
  }
  return quality;
}

void print_quality(std::size_t moments, std::size_t our_bytes, const Quality& ours,
                   std::size_t their_bytes, const Quality& theirs) {
  std::printf("%-34s %14s %14s %s\n", "", "ours", "ffmpeg", "goal");
  std::printf("%-34s %14zu %14zu %s\n", "true frames compared (stb_image)", ours.frames,
              theirs.frames, ours.frames == moments && theirs.frames == moments ? "" : "MISMATCH");
  std::printf("%-34s %14zu %14zu no larger: %s\n", "file size (bytes)", our_bytes, their_bytes,
              met(our_bytes <= their_bytes));
  std::printf("%-34s %14.2f %14.2f no worse: %s\n", "worst frame PSNR (dB)", ours.worst_psnr,
              theirs.worst_psnr, met(ours.worst_psnr >= theirs.worst_psnr));
  std::printf("%-34s %14.2f %14.2f\n", "mean frame PSNR (dB)", ours.psnr_sum / ours.frames,
              theirs.psnr_sum / theirs.frames);
}

void print_seconds(const char* what, double ours, double theirs, const char* goal) {
  // For times the goal is strict: ours must be below theirs, so a tie is MISSED.
  std::printf("%-34s %14.3f %14.3f %s: %s\n", what, ours, theirs, goal, met(ours < theirs));
}

}  // namespace cp::bench
