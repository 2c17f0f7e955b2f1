#pragma once

#include <cstddef>
#include <vector>

#include "scripted_ui_thread.h"
#include "tests/common/stepped_clock.h"

namespace cp::testing {

// How a test lets an animation's time pass: the stepped clock that the player's thread waits on,
// or, with turns, the virtual clock of the turns.
class AnimationPace {
 public:
  AnimationPace(SteppedClock& clock, ScriptedTurns* turns) : clock_(clock), turns_(turns) {}

  // Until the player waits for the `count`th time; with turns, until the turns due have run.
  void until_waits(std::size_t count) {
    if (turns_) {
      turns_->run_due();
    } else {
      clock_.until_waits(count);
    }
  }

  // The delay the player waits for passes.
  void tick() {
    if (turns_) {
      turns_->run_due();
      turns_->run_next();
    } else {
      clock_.tick();
    }
  }

  // The delays waited for: with turns, those of the turns that wait.
  std::vector<int> waits() {
    if (!turns_) return clock_.delays();
    std::vector<int> waits;
    for (const int delay : turns_->delays()) {
      if (delay > 0) waits.push_back(delay);
    }
    return waits;
  }

 private:
  SteppedClock& clock_;
  ScriptedTurns* turns_;
};

}  // namespace cp::testing
