#include "qt/controls/edit_box.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

#include "qt/controls/byte_limit.h"
#include "qt/controls/gui_font.h"

namespace cp {
namespace {

// Frame widths of the border styles, the platform's: an edge is 2 pixels, a dialog frame 3
// (an edge and a ring of the button face), a thin edge and a line 1.
int border_width(int style) {
  constexpr int kWidths[] = {0, 2, 3, 1, 5, 1};
  return kWidths[style];
}

// A one-pixel ring: the top and left sides in one colour, the bottom and right sides (with the
// corners they share with the others) in the other, as the platform draws its edges. Returns
// what lies inside it.
QRect ring(QPainter& painter, const QRect& area, QPalette::ColorRole top_left,
           QPalette::ColorRole bottom_right, const QPalette& colours) {
  painter.fillRect(QRect(area.left(), area.top(), area.width() - 1, 1), colours.color(top_left));
  painter.fillRect(QRect(area.left(), area.top(), 1, area.height() - 1), colours.color(top_left));
  painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), colours.color(bottom_right));
  painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), colours.color(bottom_right));
  return area.adjusted(1, 1, -1, -1);
}

QRect sunken_edge(QPainter& painter, const QRect& area, const QPalette& colours) {
  return ring(painter, ring(painter, area, QPalette::Dark, QPalette::Light, colours),
              QPalette::Shadow, QPalette::Midlight, colours);
}

QRect raised_frame(QPainter& painter, const QRect& area, const QPalette& colours) {
  const QRect edge = ring(painter, area, QPalette::Midlight, QPalette::Shadow, colours);
  return ring(painter, ring(painter, edge, QPalette::Light, QPalette::Dark, colours),
              QPalette::Button, QPalette::Button, colours);
}

void draw_border(QPainter& painter, const QRect& area, int style, const QPalette& colours) {
  switch (style) {
    case 1:
      sunken_edge(painter, area, colours);
      return;
    case 2:
      raised_frame(painter, area, colours);
      return;
    case 3:
      ring(painter, area, QPalette::Dark, QPalette::Light, colours);
      return;
    case 4:
      sunken_edge(painter, raised_frame(painter, area, colours), colours);
      return;
    case 5:
      painter.setPen(QColor(Qt::black));
      painter.drawRect(area.adjusted(0, 0, -1, -1));
      return;
    default:
      return;
  }
}

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent), limit_(new ByteLimit(this)) {
  setValidator(limit_);
  setFont(default_gui_font());
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    limit_->set_accepted(text);
    if (!writing_) emit changed();
  });
}

void EditBox::set_text(const QString& text) {
  writing_ = true;
  setText(text);
  writing_ = false;
  emit changed();
}

// The copy key with nothing selected has nothing to copy here: it goes on to the window
// (which copies the whole picture) instead of being swallowed by the line edit.
void EditBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) && !hasSelectedText()) return event->ignore();
  QLineEdit::keyPressEvent(event);
}

void EditBox::set_border_style(int style) {
  border_style_ = std::clamp(style, 0, 5);
  setFrame(false);  // the frame is drawn below, as the platform draws it
  const int width = border_width(border_style_);
  setTextMargins(width, width, width, width);
  update();
}

void EditBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (border_style_ == 0 || width() <= 2 || height() <= 2) return;
  QPainter painter(this);
  draw_border(painter, rect(), border_style_, palette());
}

void EditBox::set_max_bytes(int bytes) { limit_->set_limit(bytes); }

void EditBox::set_colours(const QColor& text, const QColor& background) {
  QPalette colours = palette();
  colours.setColor(QPalette::Text, text);
  colours.setColor(QPalette::Base, background);
  setPalette(colours);
}

}  // namespace cp
