/*
 * Applies control properties to a caption and its style and draws the caption with draw_caption
 * over whatever lies beneath. The label ignores the mouse, so clicks reach the widgets under it.
 */
#include "preview/transparent_label.h"

#include <QPainter>

#include "app/controls/style.h"
#include "app/model/properties.h"

namespace cp {

TransparentLabel::TransparentLabel(QWidget* parent) : QWidget(parent) {
  style_.font = default_gui_font();
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TransparentLabel::apply(int property, const Value& value) {
  namespace p = prop::transparent_label;
  switch (property) {
    case p::kCaption: caption_ = QString::fromStdString(as_text(value)); break;
    case p::kEffect: style_.effect = as_int(value); break;
    case p::kFont: style_.font = realise_font(value); break;
    case p::kTextColour: style_.colour = resolve_colour(as_int(value)); break;
    case p::kHAlign: style_.h_align = as_int(value); break;
    // Only the value 1 turns wrapping on; any other value turns it off.
    case p::kWordWrap: style_.word_wrap = as_int(value) == 1; break;
    case p::kVAlign: style_.v_align = as_int(value); break;
    // A property the label does not handle is ignored, with no repaint.
    default: return;
  }
  // The widget is not opaque, so this repaints everything beneath the box first.
  update();
}

void TransparentLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  draw_caption(painter, rect(), caption_, style_);
}

}  // namespace cp
