#include "qt/controls/label.h"

#include <QPainter>

namespace cp {

Label::Label(QWidget* parent) : CaptionWidget(parent) {}

void Label::set_background(const QColor& colour) {
  background_ = colour;
  update();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  draw(painter);
}

}  // namespace cp
