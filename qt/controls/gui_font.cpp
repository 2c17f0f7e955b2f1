#include "qt/controls/gui_font.h"

#include <QApplication>

namespace cp {

QFont default_gui_font() {
  // The classic dialog font of Chinese desktops is 9 points, 12 pixels high.
  QFont font = QApplication::font();
  font.setPixelSize(12);
  return font;
}

}  // namespace cp
