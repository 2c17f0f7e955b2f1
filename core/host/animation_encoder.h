#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/decode/picture.h"
#include "core/host/animated_composition.h"
#include "core/model/encoded_animation.h"
#include "core/pipeline/ui_thread.h"

namespace cp {

// Encodes the cycle of an animated composition as a GIF on a worker thread of its own, while
// the caller renders the frames one at a time: every moment twice, once for the colours (the
// global palette) and once to be written. Only two rendered frames wait for the worker at any
// time, and the writer keeps only the frame before, so memory does not grow with the cycle.
// Where the front end has no threads, the worker is one frame a turn on its event loop.
class AnimationEncoder {
 public:
  // `room` is called on the worker whenever it takes a frame: there is room for another. With
  // `turns`, the frames are encoded there, in the turns, and `room` called after each.
  AnimationEncoder(AnimatedComposition& frames, double scale, std::function<void()> room = {},
                   Turns* turns = nullptr);
  ~AnimationEncoder();  // stops the worker and waits for it; no turn of it runs after
  AnimationEncoder(const AnimationEncoder&) = delete;
  AnimationEncoder& operator=(const AnimationEncoder&) = delete;

  // Renders the next frame and hands it to the worker, waiting for room when `wait` (else
  // only when there is room; with turns, waiting encodes a frame on the caller). False once
  // every frame is handed over, or rendering failed.
  bool step(bool wait);
  bool has_room() const;

  // Waits until the worker is done (with turns, encodes on the caller what still waits); the
  // file, or why there is none.
  EncodedAnimation finish();
  // Whether finish() would not wait.
  bool finished() const;

 private:
  struct Frame {
    decode::Picture pixels;
    int delay_cs = 0;
    bool last_of_pass = false;
  };
  struct Encoding;  // the survey and the writer, touched by the worker (or the turns) only

  std::optional<Frame> next_frame();
  void fail(std::string error);

  void work();
  std::optional<Frame> take_frame();
  bool encode(const Frame& frame);
  void conclude();
  bool all_taken() const;

  void take_turn();
  void encode_soon();

  AnimatedComposition& frames_;
  double scale_;
  std::function<void()> room_;
  Turns* const turns_;    // none: the worker is a thread
  std::size_t pass_ = 0;  // 0: the colours, 1: the file
  std::size_t moment_ = 0;
  std::unique_ptr<Encoding> encoding_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> waiting_;
  bool handed_all_ = false;
  bool done_ = false;
  EncodedAnimation result_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the turns
  std::thread worker_;  // last: started once the rest is there; joined by the destructor
};

}  // namespace cp
