/*
 * Sets up a group box in the default control font, with settable colours.
 */
#include "qt/controls/group_box.h"

#include "qt/controls/gui_font.h"

namespace cp {

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
  setFont(default_gui_font());
  // Without this, the Window colour set below would not be painted.
  setAutoFillBackground(true);
}

void GroupBox::set_colours(const QColor& text, const QColor& background) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, text);
  colours.setColor(QPalette::Window, background);
  setPalette(colours);
}

}  // namespace cp
