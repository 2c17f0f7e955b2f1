/*
 * Paints a label: first its background, then its frame, then its caption inside the frame.
 */
#include "qt/controls/label.h"

#include <QPainter>

#include <algorithm>

#include "qt/controls/frame.h"

namespace cp {

Label::Label(QWidget* parent) : CaptionWidget(parent) {}

void Label::set_background(const QColor& colour) {
  background_ = colour;
  update();
}

void Label::set_border_style(int style) {
  // An out-of-range style is drawn as none (below 0) or as a single line (above 5).
  border_style_ = std::clamp(style, 0, 5);
  update();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  // The caption is drawn in the rectangle that draw_frame returns, so the text stays inside the
  // frame.
  draw(painter, draw_frame(painter, rect(), border_style_, palette()));
}

}  // namespace cp
