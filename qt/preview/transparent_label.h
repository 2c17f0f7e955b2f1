#pragma once

#include "qt/controls/caption.h"

namespace cp {

// A caption drawn straight over whatever lies beneath it: the label paints no background, so
// when its caption changes the picture under it is painted afresh before the new glyphs.
class TransparentLabel : public CaptionWidget {
 public:
  explicit TransparentLabel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace cp
