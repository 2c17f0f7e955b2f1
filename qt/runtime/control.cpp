/*
 * Maps a control's place to and from its widget's geometry, and renders the widget through
 * render_widget.
 */
#include "qt/runtime/control.h"

#include "qt/runtime/render.h"

namespace cp {

Place QtControl::place() const {
  // The geometry is in the parent widget's coordinates.
  const QRect geometry = widget_->geometry();
  return {geometry.left(), geometry.top(), geometry.width(), geometry.height()};
}

void QtControl::set_place(const Place& place) {
  widget_->setGeometry(place.left, place.top, place.width, place.height);
}

Rendering QtControl::render(double scale) { return render_widget(*widget_, scale); }

}  // namespace cp
