#include "app/controls/edit_box.h"

#include "app/controls/byte_limit.h"
#include "app/controls/style.h"
#include "app/model/kind.h"
#include "app/model/properties.h"

namespace cp {

EditBox::EditBox(QWidget* parent, EventSink fire)
    : QLineEdit(parent), fire_(std::move(fire)), limit_(new ByteLimit(this)) {
  setValidator(limit_);
  setFont(default_gui_font());
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    limit_->set_accepted(text);
    if (!writing_) fire_(event::kTextChanged);
  });
}

void EditBox::apply(int property, const Value& value) {
  namespace p = prop::edit_box;
  switch (property) {
    case p::kText: {
      // A write fires text changed exactly once, also when the text stays the same.
      writing_ = true;
      setText(QString::fromStdString(as_text(value)));
      writing_ = false;
      fire_(event::kTextChanged);
      break;
    }
    case p::kBorderStyle: setFrame(as_int(value) != 0); break;
    case p::kTextColour: set_colour(QPalette::Text, value); break;
    case p::kBackground: set_colour(QPalette::Base, value); break;
    case p::kFont: setFont(realise_font(value)); break;
    case p::kMaxLength: limit_->set_limit(as_int(value)); break;
    case p::kAlignment: {
      const int align = as_int(value);
      setAlignment(align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft);
      break;
    }
    case p::kInputMode: {
      setReadOnly(as_int(value) == 1);
      setEchoMode(as_int(value) == 2 ? Password : Normal);
      break;
    }
    default: break;  // spinners, filters and case conversion are not used by any window
  }
}

std::optional<Value> EditBox::live_value(int property) const {
  if (property == prop::edit_box::kText) return Value(text().toStdString());
  return std::nullopt;
}

void EditBox::set_colour(QPalette::ColorRole role, const Value& value) {
  QPalette colours = palette();
  colours.setColor(role, resolve_colour(as_int(value)));
  setPalette(colours);
}

}  // namespace cp
