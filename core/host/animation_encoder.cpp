#include "core/host/animation_encoder.h"

#include <stdexcept>

#include "core/decode/error.h"
#include "core/export/colour_survey.h"
#include "core/export/gif_writer.h"

namespace cp {
namespace {

constexpr std::size_t kWaitingFrames = 2;
constexpr std::size_t kPasses = 2;

}  // namespace

AnimationEncoder::AnimationEncoder(AnimatedComposition& frames, double scale,
                                   std::function<void()> room)
    : frames_(frames), scale_(scale), room_(std::move(room)) {
  result_.cut = frames.timeline().cut;
  result_.cycle_ms = frames.timeline().cycle_ms;
  worker_ = std::thread([this] { encode(); });
}

AnimationEncoder::~AnimationEncoder() {
  {
    std::lock_guard guard(mutex_);
    handed_all_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  worker_.join();
}

bool AnimationEncoder::has_room() const {
  std::lock_guard guard(mutex_);
  return waiting_.size() < kWaitingFrames;
}

bool AnimationEncoder::finished() const {
  std::lock_guard guard(mutex_);
  return done_;
}

bool AnimationEncoder::step(bool wait) {
  {
    std::unique_lock guard(mutex_);
    if (handed_all_) return false;
    if (wait) changed_.wait(guard, [&] { return waiting_.size() < kWaitingFrames || done_; });
    if (waiting_.size() >= kWaitingFrames || done_) return !done_;
  }
  std::optional<Frame> frame = next_frame();
  const bool last = !frame || (frame->last_of_pass && pass_ == kPasses);
  std::lock_guard guard(mutex_);
  if (frame) waiting_.push_back(std::move(*frame));
  handed_all_ = last;  // the worker ends once it has taken what waits
  changed_.notify_all();
  return !handed_all_;
}

// The moments of the timeline in order, twice. Rendering runs on the caller's thread, where
// the composition lives.
std::optional<AnimationEncoder::Frame> AnimationEncoder::next_frame() {
  const auto& moments = frames_.timeline().moments;
  Rendering pixels = RenderFailure::OutOfMemory;
  try {
    pixels = frames_.render(moment_, scale_);
  } catch (const std::exception&) {
  }
  if (!pixels) {
    fail(std::string(pixels.reason()));
    return std::nullopt;
  }
  Frame frame{std::move(*pixels), moments[moment_].delay_cs, moment_ + 1 == moments.size()};
  if (++moment_ == moments.size()) {
    moment_ = 0;
    ++pass_;
  }
  return frame;
}

void AnimationEncoder::fail(std::string error) {
  std::lock_guard guard(mutex_);
  if (result_.error.empty()) result_.error = std::move(error);
}

// The first pass finds the global palette; the second writes the frames with it.
void AnimationEncoder::encode() {
  exporting::ColourSurvey survey;
  std::optional<exporting::GifWriter> writer;
  std::vector<std::uint8_t> gif;
  std::size_t pass = 0;
  try {
    for (;;) {
      Frame frame;
      {
        std::unique_lock guard(mutex_);
        changed_.wait(guard, [&] { return !waiting_.empty() || handed_all_; });
        if (waiting_.empty()) break;
        frame = std::move(waiting_.front());
        waiting_.pop_front();
      }
      changed_.notify_all();
      if (room_) room_();
      if (pass == 0) {
        survey.add(frame.pixels);
      } else {
        if (!writer) {
          writer.emplace(frame.pixels.width, frame.pixels.height, exporting::append_to(gif),
                         survey.global_palette());
        }
        writer->add_frame(frame.pixels, frame.delay_cs);
      }
      if (frame.last_of_pass) ++pass;
    }
    if (pass == kPasses && writer) writer->finish();
  } catch (const std::exception&) {
    fail(std::string(decode::message(decode::Error::OutOfMemory)));
  }
  std::lock_guard guard(mutex_);
  if (result_.error.empty() && pass == kPasses) result_.gif = std::move(gif);
  if (result_.error.empty() && result_.gif.empty()) result_.error = "无法编码动画";
  done_ = true;
  changed_.notify_all();
  if (room_) room_();
}

EncodedAnimation AnimationEncoder::finish() {
  {
    std::unique_lock guard(mutex_);
    handed_all_ = true;
    changed_.notify_all();
    changed_.wait(guard, [&] { return done_; });
  }
  std::lock_guard guard(mutex_);
  return std::move(result_);
}

}  // namespace cp
