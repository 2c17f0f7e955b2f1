#pragma once

#include "qt/controls/caption.h"

namespace cp {

// An opaque text field: its background colour, then its caption.
class Label : public CaptionWidget {
 public:
  explicit Label(QWidget* parent);

  void set_background(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor background_;
};

}  // namespace cp
