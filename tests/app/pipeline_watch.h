#pragma once

#include <QCoreApplication>

#include "tests/common/step_gate.h"

namespace cp::testing {

// The step gate of a Qt test, whose user-interface thread's events run while it waits for a
// held step.
class PipelineWatch : public StepGate {
 public:
  using StepGate::StepGate;

  void until_held() {
    StepGate::until_held([] { QCoreApplication::processEvents(); });
  }
};

}  // namespace cp::testing
