#pragma once

#include <memory>

#include "core/model/kind.h"
#include "core/pipeline/decode_queue.h"
#include "qt/runtime/control.h"

class QObject;

namespace cp {

// Where a control's events go, and what else it needs of its window.
struct ControlWiring {
  EventSink fire;
  QObject* receiver;      // the control's connections end when it goes
  DecodeQueue& pipeline;  // where picture boxes have their pictures decoded and prepared
};

// The control that realises an element of the kind, its widget a child of the parent widget;
// nullptr for a kind that has nothing to show (a common dialog) or for the window itself.
std::unique_ptr<Control> create_control(Kind kind, QWidget* parent, const ControlWiring& wiring);

}  // namespace cp
