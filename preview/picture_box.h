#pragma once

#include <QWidget>

#include <string>

#include "app/control.h"

namespace cp {

// A rectangle that shows one picture on its background colour.
class PictureBox : public QWidget, public Control {
 public:
  explicit PictureBox(QWidget* parent);

  QWidget* widget() override { return this; }
  void apply(int property, const Value& value) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor background_;
  std::string picture_;  // the picture file's bytes, kept as given
  int display_mode_ = 0;
};

}  // namespace cp
