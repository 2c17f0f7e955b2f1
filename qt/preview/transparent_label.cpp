/*
 * A caption widget that paints only its text and takes no mouse input.
 */
#include "qt/preview/transparent_label.h"

#include <QPainter>

namespace cp {

TransparentLabel::TransparentLabel(QWidget* parent) : CaptionWidget(parent) {
  // Clicks pass through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TransparentLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  draw(painter, rect());
}

}  // namespace cp
