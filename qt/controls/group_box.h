#pragma once

#include <QGroupBox>

namespace cp {

// A frame with its caption in the top edge; a container for other controls.
class GroupBox : public QGroupBox {
 public:
  explicit GroupBox(QWidget* parent);

  void set_colours(const QColor& text, const QColor& background);
};

}  // namespace cp
