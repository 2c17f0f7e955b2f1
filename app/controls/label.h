#pragma once

#include <QWidget>

#include "app/control.h"
#include "app/controls/caption.h"

namespace cp {

// An opaque text field: its background colour, then its caption.
class Label : public QWidget, public Control {
 public:
  explicit Label(QWidget* parent);

  QWidget* widget() override { return this; }
  void apply(int property, const Value& value) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  CaptionStyle style_;
  QColor background_;
};

}  // namespace cp
