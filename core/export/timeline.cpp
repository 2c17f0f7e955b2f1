#include "core/export/timeline.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace cp::exporting {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t rounded_cs(std::int64_t ms) { return (ms + 5) / 10; }

// The least common multiple, saturating at kNever instead of overflowing.
std::int64_t saturating_lcm(std::int64_t a, std::int64_t b) {
  if (a == kNever || b == kNever) return kNever;
  const std::int64_t step = a / std::gcd(a, b);
  return step > kNever / b ? kNever : step * b;
}

// Where one slot stands while the time line is walked.
struct SlotClock {
  std::span<const int> delays;
  int frame = 0;
  std::int64_t next_change = kNever;  // kNever for a slot that does not animate

  void advance() {
    frame = (frame + 1) % static_cast<int>(delays.size());
    next_change += delays[static_cast<std::size_t>(frame)];
  }
};

std::vector<SlotClock> start_clocks(std::span<const std::vector<int>> slot_delays_ms,
                                    std::int64_t& cycle_ms) {
  std::vector<SlotClock> clocks;
  for (const auto& delays : slot_delays_ms) {
    SlotClock clock{delays};
    if (delays.size() >= 2) {
      if (std::any_of(delays.begin(), delays.end(), [](int delay) { return delay <= 0; }))
        throw std::invalid_argument("a frame delay is not positive");
      clock.next_change = delays[0];
      const std::int64_t cycle = std::accumulate(delays.begin(), delays.end(), std::int64_t{0});
      cycle_ms = cycle_ms == 0 ? cycle : saturating_lcm(cycle_ms, cycle);
    }
    clocks.push_back(clock);
  }
  return clocks;
}

std::vector<int> frames_of(const std::vector<SlotClock>& clocks) {
  std::vector<int> frames;
  frames.reserve(clocks.size());
  for (const auto& clock : clocks) frames.push_back(clock.frame);
  return frames;
}

// Collects the true moments into frames of at least kMinDelayCs on the rounded time line.
class MomentMerger {
 public:
  explicit MomentMerger(std::vector<Moment>& out) : out_(out) {}

  // The composition shows `frames` until `end_ms`; true when a frame was completed.
  bool add(std::int64_t end_ms, const std::vector<int>& frames) {
    const auto delay = rounded_cs(end_ms) - rounded_cs(group_start_);
    if (delay < kMinDelayCs) return false;
    out_.push_back({group_start_, end_ms - group_start_, static_cast<int>(delay), frames});
    group_start_ = end_ms;
    return true;
  }

  // The cycle ends at end_ms: a short rest lengthens the last frame.
  void finish(std::int64_t end_ms, const std::vector<int>& frames) {
    if (group_start_ == end_ms) return;
    if (out_.empty()) out_.push_back({0, 0, 0, frames});
    Moment& last = out_.back();
    last.duration_ms = end_ms - last.start_ms;
    last.delay_cs = static_cast<int>(rounded_cs(end_ms) - rounded_cs(last.start_ms));
  }

 private:
  std::vector<Moment>& out_;
  std::int64_t group_start_ = 0;
};

}  // namespace

Timeline make_timeline(std::span<const std::vector<int>> slot_delays_ms) {
  Timeline timeline;
  auto clocks = start_clocks(slot_delays_ms, timeline.cycle_ms);
  if (timeline.cycle_ms == 0) {
    timeline.moments.push_back({0, 0, 0, frames_of(clocks)});
    return timeline;
  }
  const std::int64_t end = std::min<std::int64_t>(timeline.cycle_ms, kMaxCycleMs);
  MomentMerger merger(timeline.moments);
  std::int64_t now = 0;
  std::vector<int> shown;
  while (now < end) {
    shown = frames_of(clocks);
    std::int64_t next = end;
    for (const auto& clock : clocks) next = std::min(next, clock.next_change);
    const bool completed = merger.add(next, shown);
    now = next;
    if (completed && timeline.moments.size() == kMaxFrames) break;
    for (auto& clock : clocks)
      if (clock.next_change == next) clock.advance();
  }
  merger.finish(now, shown);
  timeline.cut = now < timeline.cycle_ms;
  return timeline;
}

}  // namespace cp::exporting
