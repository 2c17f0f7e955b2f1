#include "qt/controls/edit_box.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

#include "qt/controls/byte_limit.h"
#include "qt/controls/frame.h"
#include "qt/controls/gui_font.h"

namespace cp {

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
  const int width = frame_width(border_style_);
  setTextMargins(width, width, width, width);
  update();
}

void EditBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (border_style_ == 0 || width() <= 2 || height() <= 2) return;
  QPainter painter(this);
  draw_frame(painter, rect(), border_style_, palette());
}

void EditBox::set_max_bytes(int bytes) { limit_->set_limit(bytes); }

void EditBox::set_colours(const QColor& text, const QColor& background) {
  QPalette colours = palette();
  colours.setColor(QPalette::Text, text);
  colours.setColor(QPalette::Base, background);
  setPalette(colours);
}

}  // namespace cp
