#pragma once

#include "core/host/rendering.h"

class QWidget;

namespace cp {

// The widget with everything on it painted afresh into a picture of its size times the scale,
// whatever the screen's own scale and whatever covers the widget on the screen: text and
// pictures are drawn at that resolution. Pictures still being prepared are waited for; when one
// of them could not be prepared (memory ran short), or the picture's pixels cannot be had, the
// reason comes back instead, so that no picture is passed off as the composition that is not.
// The result is opaque.
Rendering render_widget(QWidget& widget, double scale);

}  // namespace cp
