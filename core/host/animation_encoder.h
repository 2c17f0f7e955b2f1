#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/decode/picture.h"
#include "core/host/animated_composition.h"
#include "core/model/encoded_animation.h"

namespace cp {

// Encodes the cycle of an animated composition as a GIF on a worker thread of its own, while
// the caller renders the frames one at a time: every moment twice, once for the colours (the
// global palette) and once to be written. Only two rendered frames wait for the worker at any
// time, and the writer keeps only the frame before, so memory does not grow with the cycle.
class AnimationEncoder {
 public:
  // `room` is called on the worker whenever it takes a frame: there is room for another.
  AnimationEncoder(AnimatedComposition& frames, double scale, std::function<void()> room = {});
  ~AnimationEncoder();  // stops the worker and waits for it
  AnimationEncoder(const AnimationEncoder&) = delete;
  AnimationEncoder& operator=(const AnimationEncoder&) = delete;

  // Renders the next frame and hands it to the worker, waiting for room when `wait` (else
  // only when there is room). False once every frame is handed over, or rendering failed.
  bool step(bool wait);
  bool has_room() const;

  // Waits until the worker is done; the file, or why there is none.
  EncodedAnimation finish();
  // Whether finish() would not wait.
  bool finished() const;

 private:
  struct Frame {
    decode::Picture pixels;
    int delay_cs = 0;
    bool last_of_pass = false;
  };

  void encode();
  std::optional<Frame> next_frame();
  void fail(std::string error);

  AnimatedComposition& frames_;
  double scale_;
  std::function<void()> room_;
  std::size_t pass_ = 0;  // 0: the colours, 1: the file
  std::size_t moment_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> waiting_;
  bool handed_all_ = false;
  bool done_ = false;
  EncodedAnimation result_;
  std::thread worker_;  // last: started once the rest is there; joined by the destructor
};

}  // namespace cp
