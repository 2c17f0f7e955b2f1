/*
 * Derives the default control font from the application's font.
 */
#include "qt/controls/gui_font.h"

#include <QApplication>

#include "core/model/font_look.h"

namespace cp {

QFont default_gui_font() {
  QFont font = QApplication::font();
  // A fixed pixel size, whatever size the application font has.
  font.setPixelSize(kGuiFontPixels);
  return font;
}

}  // namespace cp
