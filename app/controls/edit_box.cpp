/*
 * A line edit with a ByteLimit validator whose textChanged hook emits changed() for user edits.
 * set_text() silences that hook while writing and then emits exactly once itself.
 */
#include "app/controls/edit_box.h"

#include "app/controls/byte_limit.h"
#include "app/controls/gui_font.h"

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
  // Without this flag, setText would emit changed() through the textChanged hook and then again
  // below.
  writing_ = true;
  setText(text);
  writing_ = false;
  emit changed();
}

void EditBox::set_max_bytes(int bytes) { limit_->set_limit(bytes); }

void EditBox::set_colours(const QColor& text, const QColor& background) {
  QPalette colours = palette();
  colours.setColor(QPalette::Text, text);
  colours.setColor(QPalette::Base, background);
  setPalette(colours);
}

}  // namespace cp
