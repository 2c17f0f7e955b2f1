#pragma once

#include "app/control.h"
#include "app/model/kind.h"

namespace cp {

// The control that realises an element of the kind, as a child of the parent widget; nullptr
// for a kind that has nothing to show (a common dialog).
Control* create_control(Kind kind, QWidget* parent, EventSink fire);

}  // namespace cp
