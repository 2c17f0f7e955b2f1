/*
 * Finds the Qt widget behind an element for tests: the control's own widget first, else its
 * window's widget, else null.
 */
#include "qt/runtime/program.h"

#include "qt/runtime/control.h"
#include "qt/runtime/qt_window.h"

namespace cp {

QWidget* Program::widget(WindowNumber number, ElementNumber element) {
  if (auto* control = dynamic_cast<QtControl*>(WindowHost::control(number, element))) {
    return control->widget();
  }
  auto* window = dynamic_cast<QtWindow*>(WindowHost::window(number, element));
  return window ? window->widget() : nullptr;
}

}  // namespace cp
