#pragma once

#include <memory>

#include "core/host/native.h"
#include "core/model/declaration.h"
#include "web/controls/page_surface.h"

namespace cp {

// The control of the element's kind as a page element on the surface: buttons, text fields and
// group boxes as the browser's own (keyboards, input methods and screen readers work on them),
// picture boxes and captions on canvases. Nothing for a kind that shows nothing.
std::unique_ptr<NativeControl> create_page_control(const ElementDecl& element, PageSurface& parent,
                                                   ElementEvents& events, DecodeQueue& pipeline);

}  // namespace cp
