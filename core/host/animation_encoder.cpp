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

struct AnimationEncoder::Encoding {
  exporting::ColourSurvey survey;
  std::optional<exporting::GifWriter> writer;
  std::vector<std::uint8_t> gif;
  std::size_t pass = 0;
};

AnimationEncoder::AnimationEncoder(AnimatedComposition& frames, double scale,
                                   std::function<void()> room, Turns* turns)
    : frames_(frames),
      scale_(scale),
      room_(std::move(room)),
      turns_(turns),
      encoding_(std::make_unique<Encoding>()) {
  result_.cut = frames.timeline().cut;
  result_.cycle_ms = frames.timeline().cycle_ms;
  if (!turns_) worker_ = std::thread([this] { work(); });
}

AnimationEncoder::~AnimationEncoder() {
  {
    std::lock_guard guard(mutex_);
    handed_all_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  alive_.reset();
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
  if (wait && turns_) {
    while (!has_room() && !finished()) take_turn();
  }
  {
    std::unique_lock guard(mutex_);
    if (handed_all_) return false;
    if (wait) changed_.wait(guard, [&] { return waiting_.size() < kWaitingFrames || done_; });
    if (waiting_.size() >= kWaitingFrames || done_) return !done_;
  }
  std::optional<Frame> frame = next_frame();
  const bool last = !frame || (frame->last_of_pass && pass_ == kPasses);
  {
    std::lock_guard guard(mutex_);
    if (frame) waiting_.push_back(std::move(*frame));
    handed_all_ = last;  // the worker ends once it has taken what waits
  }
  changed_.notify_all();
  if (turns_) encode_soon();
  return !last;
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

void AnimationEncoder::work() {
  while (std::optional<Frame> frame = take_frame()) {
    if (room_) room_();
    if (!encode(*frame)) break;
  }
  conclude();
}

// The frame that has waited longest; nothing once every frame is taken (with turns, also when
// none waits yet). The worker waits for one.
std::optional<AnimationEncoder::Frame> AnimationEncoder::take_frame() {
  std::unique_lock guard(mutex_);
  if (!turns_) changed_.wait(guard, [&] { return !waiting_.empty() || handed_all_; });
  if (waiting_.empty()) return std::nullopt;
  Frame frame = std::move(waiting_.front());
  waiting_.pop_front();
  guard.unlock();
  changed_.notify_all();
  return frame;
}

// The first pass finds the global palette; the second writes the frames with it. False when
// memory ran short: the encoding ends there.
bool AnimationEncoder::encode(const Frame& frame) {
  Encoding& encoding = *encoding_;
  try {
    if (encoding.pass == 0) {
      encoding.survey.add(frame.pixels);
    } else {
      if (!encoding.writer) {
        encoding.writer.emplace(frame.pixels.width, frame.pixels.height,
                                exporting::append_to(encoding.gif),
                                encoding.survey.global_palette());
      }
      encoding.writer->add_frame(frame.pixels, frame.delay_cs);
    }
  } catch (const std::exception&) {
    fail(std::string(decode::message(decode::Error::OutOfMemory)));
    return false;
  }
  if (frame.last_of_pass) ++encoding.pass;
  return true;
}

// The file once both passes are through, else why there is none.
void AnimationEncoder::conclude() {
  Encoding& encoding = *encoding_;
  try {
    if (encoding.pass == kPasses && encoding.writer) encoding.writer->finish();
  } catch (const std::exception&) {
    fail(std::string(decode::message(decode::Error::OutOfMemory)));
  }
  {
    std::lock_guard guard(mutex_);
    if (result_.error.empty() && encoding.pass == kPasses) result_.gif = std::move(encoding.gif);
    if (result_.error.empty() && result_.gif.empty()) result_.error = "无法编码动画";
    done_ = true;
  }
  changed_.notify_all();
  if (room_) room_();
}

bool AnimationEncoder::all_taken() const {
  std::lock_guard guard(mutex_);
  return handed_all_ && waiting_.empty();
}

// One frame a turn, as the worker takes them; the turn that finds every frame taken ends the
// encoding.
void AnimationEncoder::take_turn() {
  if (finished()) return;
  std::optional<Frame> frame = take_frame();
  if ((frame && !encode(*frame)) || all_taken()) return conclude();
  if (frame && room_) room_();
}

void AnimationEncoder::encode_soon() {
  turns_->after(std::chrono::milliseconds(0), [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) take_turn();
  });
}

EncodedAnimation AnimationEncoder::finish() {
  {
    std::lock_guard guard(mutex_);
    handed_all_ = true;
  }
  changed_.notify_all();
  while (turns_ && !finished()) take_turn();
  std::unique_lock guard(mutex_);
  changed_.wait(guard, [&] { return done_; });
  return std::move(result_);
}

}  // namespace cp
