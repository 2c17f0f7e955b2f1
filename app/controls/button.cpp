#include "app/controls/button.h"

#include "app/controls/style.h"
#include "app/model/kind.h"
#include "app/model/properties.h"

namespace cp {

Button::Button(QWidget* parent, EventSink fire) : QPushButton(parent) {
  setFont(default_gui_font());
  // Enter is the window's to handle (the default-button rule), never the focused button's.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [fire = std::move(fire)] { fire(event::kClicked); });
}

void Button::apply(int property, const Value& value) {
  namespace p = prop::button;
  switch (property) {
    case p::kCaption: setText(QString::fromStdString(as_text(value))); break;
    case p::kType: setDefault(as_int(value) == 1); break;
    case p::kFont: setFont(realise_font(value)); break;
    default: break;  // the caption is always centred; no button shows a picture
  }
}

}  // namespace cp
