#pragma once

#include <optional>

#include "core/decode/picture.h"

class QWidget;

namespace cp {

// The widget with everything on it painted afresh into a picture of its size times the scale,
// whatever the screen's own scale and whatever covers the widget on the screen: text and
// pictures are drawn at that resolution. Pictures still being prepared are waited for; nothing
// when one of them could not be prepared (memory ran short), so that no picture is passed off
// as the composition that is not. The result is opaque.
std::optional<decode::Picture> render_widget(QWidget& widget, double scale);

}  // namespace cp
