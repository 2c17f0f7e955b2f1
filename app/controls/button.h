#pragma once

#include <QPushButton>

#include "app/control.h"

namespace cp {

// A push button; button type 1 makes it the window's default button, drawn as such.
class Button : public QPushButton, public Control {
 public:
  Button(QWidget* parent, EventSink fire);

  QWidget* widget() override { return this; }
  void apply(int property, const Value& value) override;
};

}  // namespace cp
