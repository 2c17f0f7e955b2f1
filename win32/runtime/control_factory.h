#pragma once

#include <windows.h>

#include <memory>

#include "core/host/native.h"

namespace cp {

// The control that realises the element's kind on the parent window, its property numbers
// mapped onto the control's typed setters; nothing for a kind that shows nothing (a common
// dialog) or for the window itself.
std::unique_ptr<NativeControl> create_win32_control(const ElementDecl& element, HWND parent,
                                                    ElementEvents& events, DecodeQueue& pipeline);

}  // namespace cp
