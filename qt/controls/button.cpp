/*
 * Sets up a push button in the default control font.
 */
#include "qt/controls/button.h"

#include "qt/controls/gui_font.h"

namespace cp {

Button::Button(QWidget* parent) : QPushButton(parent) {
  setFont(default_gui_font());
  // Focus never makes it the default button.
  setAutoDefault(false);
}

}  // namespace cp
