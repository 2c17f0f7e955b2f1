#pragma once

#include "core/decode/picture.h"

class QWidget;

namespace cp {

// The widget with everything on it painted afresh into a picture of its size times the scale,
// whatever the screen's own scale and whatever covers the widget on the screen: text and
// pictures are drawn at that resolution. Pictures still being decoded are waited for. The
// result is opaque.
decode::Picture render_widget(QWidget& widget, double scale);

}  // namespace cp
