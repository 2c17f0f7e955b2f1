#pragma once

#include <memory>

#include "core/model/kind.h"
#include "qt/runtime/control.h"

namespace cp {

// The control that realises an element of the kind, its widget a child of the parent widget;
// nullptr for a kind that has nothing to show (a common dialog) or for the window itself.
std::unique_ptr<Control> create_control(Kind kind, QWidget* parent, EventSink fire);

}  // namespace cp
