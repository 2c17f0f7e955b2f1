#pragma once

#include <QLineEdit>

#include "app/control.h"

namespace cp {

class ByteLimit;

// A single-line text field. Its text-changed event fires after every change: each typed or
// deleted character, a paste, an undo, and a write of its text property.
class EditBox : public QLineEdit, public Control {
 public:
  EditBox(QWidget* parent, EventSink fire);

  QWidget* widget() override { return this; }
  void apply(int property, const Value& value) override;
  std::optional<Value> live_value(int property) const override;

 private:
  void set_colour(QPalette::ColorRole role, const Value& value);

  EventSink fire_;
  ByteLimit* limit_;
  bool writing_ = false;
};

}  // namespace cp
