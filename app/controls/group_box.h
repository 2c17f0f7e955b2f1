#pragma once

#include <QGroupBox>

#include "app/control.h"

namespace cp {

// A frame with its caption in the top edge; a container for other controls.
class GroupBox : public QGroupBox, public Control {
 public:
  explicit GroupBox(QWidget* parent);

  QWidget* widget() override { return this; }
  void apply(int property, const Value& value) override;
};

}  // namespace cp
