#include "core/pipeline/box_picture.h"

#include <algorithm>
#include <utility>

namespace cp {
namespace {

bool same_but_ratios(Look a, const Look& b) {
  a.ratios = b.ratios;
  return a == b;
}

bool has_ratio(const Look& look, double ratio) {
  return std::find(look.ratios.begin(), look.ratios.end(), ratio) != look.ratios.end();
}

}  // namespace

BoxPicture::BoxPicture(DecodeQueue& pipeline, std::function<Look()> look,
                       std::function<void()> repaint)
    : pipeline_(pipeline), look_(std::move(look)), repaint_(std::move(repaint)) {}

// A preparation under way finishes on the worker and its result is dropped. The animation
// player's worker posts repaints through alive_, so it stops before any member goes.
BoxPicture::~BoxPicture() {
  player_.reset();
  preparing_.cancel();
}

void BoxPicture::later(std::function<void()> task) {
  pipeline_.ui().post([alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (alive.lock()) task();
  });
}

void BoxPicture::set_picture(SharedPicture picture) {
  player_.reset();  // stops a running animation before its picture goes
  preparing_.cancel();
  preparing_ = {};
  picture_ = picture.bytes_only();
  handed_ = picture.decoded() ? std::move(picture) : SharedPicture();
  opaque_ = false;
  if (shown_) shown_->of_picture = false;
  if (picture_.empty() || handed_.error()) {
    shown_.reset();
    handed_ = {};
    stage_ = picture_.empty() ? Stage::Empty : Stage::Undecodable;
  } else if (stage_ != Stage::Waiting) {
    // Once the handler that set the picture has set the rest (the display mode, the
    // background), so that the picture is prepared once, for the look it is shown in.
    stage_ = Stage::Waiting;
    later([this] {
      if (stage_ == Stage::Waiting) request();
    });
  }
  repaint_();
}

void BoxPicture::set_animate(bool animate) {
  if (animate == animate_) return;
  animate_ = animate;
  set_picture(handed_.decoded() ? handed_ : picture_);  // decoded again under the new setting
}

// The look the box is painted in now; the background counts only for a picture with
// transparency.
Look BoxPicture::wanted_look() const {
  Look look = look_();
  if (opaque_) look.background_rgb = 0;
  if (extra_ratio_ && !has_ratio(look, *extra_ratio_)) look.ratios.push_back(*extra_ratio_);
  return look;
}

// Starts the worker on the picture when what is shown is not what the box looks like now; one
// preparation at a time, and the box asks again when it is done.
void BoxPicture::request() {
  const Look look = wanted_look();
  switch (stage_) {
    case Stage::Empty:
    case Stage::Undecodable:
    case Stage::Preparing:
      return;
    case Stage::Animating:
      return player_->set_look(look);
    case Stage::Shown:
      if (shown_ && shown_->prepared.look == look) return;
      break;
    case Stage::ShortOfMemory:
      if (requested_ == look) return;  // not tried again until the look changes
      break;
    case Stage::Waiting:
      break;
  }
  SharedPicture source = handed_.decoded() ? std::exchange(handed_, {}) : picture_;
  requested_ = look;
  stage_ = Stage::Preparing;
  auto taken = [this, alive = std::weak_ptr<bool>(alive_)](BoxRendering rendering) {
    if (alive.lock()) take(std::move(rendering));
  };
  if (Elsewhere* elsewhere = pipeline_.elsewhere();
      elsewhere && elsewhere->renders(source, look, animate_)) {
    preparing_ = pipeline_.post_elsewhere<BoxRendering>(
        [elsewhere, source = std::move(source), look](auto deliver) mutable {
          elsewhere->render(source, look, [deliver](BoxRendering rendering) mutable {
            deliver(std::move(rendering));
          });
        },
        std::move(taken));
    return;
  }
  const auto priority =
      source.decoded() ? DecodeQueue::Priority::First : DecodeQueue::Priority::Normal;
  preparing_ = pipeline_.post<BoxRendering>(
      priority,
      [source = std::move(source), look, animate = animate_, &pipeline = pipeline_] {
        return render_for_box(source, look, animate,
                              [&pipeline](Step step) { pipeline.entering(step); });
      },
      std::move(taken));
}

void BoxPicture::take(BoxRendering rendering) {
  preparing_ = {};
  if (rendering.error == decode::Error::OutOfMemory) {
    stage_ = Stage::ShortOfMemory;  // what is shown stays; a later change of look tries again
  } else if (rendering.error) {
    shown_.reset();
    stage_ = Stage::Undecodable;
  } else if (rendering.animation) {
    shown_.reset();
    stage_ = Stage::Animating;
    start_animation(std::move(rendering.animation));
  } else {
    opaque_ = rendering.opaque;
    if (opaque_) rendering.prepared.look.background_rgb = 0;  // the colour changes nothing
    shown_ =
        Shown{std::move(rendering.prepared), rendering.picture_width, rendering.picture_height};
    ++version_;
    stage_ = Stage::Shown;
  }
  repaint_();
  request();  // the look may have changed meanwhile
}

void BoxPicture::start_animation(std::unique_ptr<decode::Animation> animation) {
  player_ = std::make_unique<AnimationPlayer>(
      std::move(animation), pipeline_, [this] { later([this] { repaint_(); }); }, wait_);
  player_->set_look(wanted_look());
}

void BoxPicture::show_still(const decode::Picture* still) {
  still_.reset();
  still_prepared_ = {};
  if (still) still_ = *still;
  ++version_;
  repaint_();
}

BoxDrawing BoxPicture::still_picture_drawing(const Look& look, double ratio) {
  Look prepared_look = look;
  if (!has_ratio(prepared_look, ratio)) prepared_look.ratios.push_back(ratio);
  if (still_prepared_.look != prepared_look) {
    still_prepared_ = prepare_set(*still_, prepared_look);
    ++version_;
  }
  const Prepared* prepared = still_prepared_.at(ratio);
  if (!prepared || prepared->view().empty()) return {};
  return {prepared->view(), prepared->placed, true, version_};
}

BoxDrawing BoxPicture::drawing(double ratio) {
  const Look look = wanted_look();
  if (still_) return still_picture_drawing(look, ratio);
  if (stage_ == Stage::Animating) return animation_drawing(look, ratio);
  request();  // after a change of size, mode, background or ratio
  return still_drawing(look, ratio);
}

BoxDrawing BoxPicture::still_drawing(const Look& look, double ratio) {
  if (!shown_ || shown_->prepared.by_ratio.empty()) return {};
  const PreparedSet& prepared = shown_->prepared;
  if (shown_->of_picture && same_but_ratios(prepared.look, look)) {
    if (const Prepared* exact = prepared.at(ratio); exact && !exact->view().empty()) {
      return {exact->view(), exact->placed, true, version_};
    }
  }
  const Prepared& any = prepared.by_ratio.front();
  if (any.view().empty()) return {};
  return {any.view(), stretched_place(look, shown_->picture_width, shown_->picture_height), false,
          version_};
}

BoxDrawing BoxPicture::animation_drawing(const Look& look, double ratio) {
  player_->start();  // the first paint starts the animation
  player_->set_look(look);
  frame_ = player_->frame();
  ++version_;
  if (const Prepared* exact = frame_.at(ratio);
      exact && frame_.look == look && !exact->view().empty()) {
    return {exact->view(), exact->placed, true, version_};
  }
  if (frame_.by_ratio.empty() || frame_.by_ratio.front().view().empty()) return {};
  return {frame_.by_ratio.front().view(),
          stretched_place(look, player_->width(), player_->height()), false, version_};
}

bool BoxPicture::finish(double ratio) {
  extra_ratio_ = ratio;     // kept: a box rendered at a scale once is likely rendered so again
  if (still_) return true;  // prepared as it is drawn
  for (;;) {
    request();  // nothing when the box is prepared for its look, or cannot be
    if (stage_ != Stage::Preparing) break;
    std::optional<BoxRendering> rendering = preparing_.wait_and_take();
    if (!rendering) return false;
    take(std::move(*rendering));
  }
  switch (stage_) {
    case Stage::Animating:
      return player_->wait_for_frame();
    case Stage::ShortOfMemory:
      return false;
    default:
      return true;
  }
}

}  // namespace cp
