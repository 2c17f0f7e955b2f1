#pragma once

#include <QPushButton>

namespace cp {

// A push button in the default control font. Enter is the window's to handle (the default-button
// rule), never the focused button's.
class Button : public QPushButton {
 public:
  explicit Button(QWidget* parent);
};

}  // namespace cp
