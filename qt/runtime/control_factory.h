#pragma once

#include <memory>

#include "core/host/native.h"
#include "qt/runtime/control.h"

namespace cp {

// The control that realises the element, its widget a child of the surface's widget, placed,
// shown, enabled and focusable as declared, with its events, dropped pictures and context
// menu reported to `events`; nothing for a kind that shows nothing (a common dialog).
std::unique_ptr<QtControl> create_control(const ElementDecl& element, QWidget* parent,
                                          ElementEvents& events, DecodeQueue& pipeline);

}  // namespace cp
