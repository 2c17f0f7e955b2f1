#pragma once

#include "qt/controls/caption.h"

namespace cp {

// An opaque text field: its background colour, the frame of its border style (0 to 5 as for a
// picture box), then its caption inside the frame.
class Label : public CaptionWidget {
 public:
  explicit Label(QWidget* parent);

  void set_background(const QColor& colour);
  void set_border_style(int style);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor background_;
  int border_style_ = 0;
};

}  // namespace cp
