#include "preview/picture_box.h"

#include <QPainter>

#include "app/controls/style.h"
#include "app/model/properties.h"

namespace cp {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  background_ = resolve_colour(colour_value(kButtonFace));
}

void PictureBox::apply(int property, const Value& value) {
  namespace p = prop::picture_box;
  switch (property) {
    case p::kBackground: background_ = resolve_colour(as_int(value)); break;
    case p::kPicture: picture_ = as_text(value); break;
    case p::kDisplayMode: display_mode_ = as_int(value); break;
    default: return;
  }
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
}

}  // namespace cp
