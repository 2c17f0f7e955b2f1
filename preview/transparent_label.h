#pragma once

#include <QWidget>

#include "app/control.h"
#include "app/controls/caption.h"

namespace cp {

// A caption drawn straight over whatever lies beneath it: the label paints no background, so
// when its caption changes the picture under it is painted afresh before the new glyphs.
class TransparentLabel : public QWidget, public Control {
 public:
  explicit TransparentLabel(QWidget* parent);

  QWidget* widget() override { return this; }
  void apply(int property, const Value& value) override;

  QString caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  CaptionStyle style_;
};

}  // namespace cp
