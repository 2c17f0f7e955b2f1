/*
 * A hand-painted label. apply() stores each handled property into caption_, style_ or background_
 * and schedules a repaint. paintEvent then fills the whole rectangle with the background before
 * drawing the caption in the stored style, so the label is always opaque.
 */
#include "app/controls/label.h"

#include <QPainter>

#include "app/controls/style.h"
#include "app/model/properties.h"

namespace cp {

Label::Label(QWidget* parent) : QWidget(parent) {
  style_.font = default_gui_font();
  // The label shows the button-face colour until a kBackground write replaces it.
  background_ = resolve_colour(colour_value(kButtonFace));
}

void Label::apply(int property, const Value& value) {
  namespace p = prop::label;
  switch (property) {
    case p::kCaption: caption_ = QString::fromStdString(as_text(value)); break;
    case p::kEffect: style_.effect = as_int(value); break;
    case p::kFont: style_.font = realise_font(value); break;
    case p::kTextColour: style_.colour = resolve_colour(as_int(value)); break;
    case p::kBackground: background_ = resolve_colour(as_int(value)); break;
    case p::kHAlign: style_.h_align = as_int(value); break;
    case p::kWordWrap: style_.word_wrap = as_int(value) == 1; break;
    case p::kVAlign: style_.v_align = as_int(value); break;
    // Unhandled properties return before update(), so writing them causes no repaint.
    default: return;  // borders, gradients and backdrops are not drawn
  }
  update();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  draw_caption(painter, rect(), caption_, style_);
}

}  // namespace cp
