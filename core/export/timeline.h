#pragma once

// When an exported animation changes: the composition shows every animated slot on its own
// timing, so it changes whenever any slot moves on to its next frame, and the whole repeats
// after the least common multiple of the slots' cycles.

#include <cstdint>
#include <span>
#include <vector>

namespace cp::exporting {

// The cap on one exported cycle, whichever comes first; user-facing texts are derived from
// these two numbers.
inline constexpr int kMaxCycleSeconds = 30;
inline constexpr int kMaxCycleMs = kMaxCycleSeconds * 1000;
inline constexpr int kMaxFrames = 1000;

// The shortest frame a GIF gets, in hundredths of a second: browsers play delays of 0 and 1 at
// 10 hundredths, so a shorter frame would slow the whole animation down instead of passing by.
inline constexpr int kMinDelayCs = 2;

// One frame of the export: from start_ms for duration_ms of the composition's true time, the
// slots show the frames given (by slot, in the order the slots were given; 0 for a still slot).
struct Moment {
  std::int64_t start_ms = 0;
  std::int64_t duration_ms = 0;
  int delay_cs = 0;  // the frame's GIF delay: its rounded end minus its rounded start
  std::vector<int> frames;
};

struct Timeline {
  std::vector<Moment> moments;
  // The common cycle of the animated slots, before the cap; 0 when nothing animates, and the
  // largest int64 when it is longer than that holds.
  std::int64_t cycle_ms = 0;
  bool cut = false;  // the cap ended the cycle early
};

// A cycle's length to the nearest second, for messages; it does not overflow for the longest.
inline std::int64_t cycle_seconds(std::int64_t cycle_ms) {
  return cycle_ms / 1000 + (cycle_ms % 1000 >= 500 ? 1 : 0);
}

// Each slot's frame delays in milliseconds, after the preview's minimum-delay rule; a slot of
// fewer than two frames does not animate. Delays must be positive (std::invalid_argument).
//
// Frame boundaries are rounded to hundredths of a second on the true time line, so rounding
// errors never add up. A moment that would last less than kMinDelayCs once rounded is merged
// into the moment after it, which then starts earlier (the composition goes straight to the
// later state); at the end of the cycle it lengthens the moment before it instead. With no
// animated slot the timeline is one moment of duration 0 and delay 0.
Timeline make_timeline(std::span<const std::vector<int>> slot_delays_ms);

}  // namespace cp::exporting
