/*
 * Realises group box properties. Caption, alignment and font are applied directly and return
 * early. Text and background colours are set on a copy of the palette, which is written back once
 * at the end.
 */
#include "app/controls/group_box.h"

#include "app/controls/style.h"
#include "app/model/properties.h"

namespace cp {

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
  setFont(default_gui_font());
  // Without auto-fill, the Window colour that kBackground sets in the palette would never be
  // painted.
  setAutoFillBackground(true);
}

void GroupBox::apply(int property, const Value& value) {
  namespace p = prop::group_box;
  QPalette colours = palette();
  switch (property) {
    case p::kCaption: setTitle(QString::fromStdString(as_text(value))); return;
    case p::kAlignment: {
      const int align = as_int(value);
      // Value 1 centres and 2 right-aligns; any other value, such as 0 or 5, aligns left.
      setAlignment(align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft);
      return;
    }
    case p::kFont: setFont(realise_font(value)); return;
    case p::kTextColour: colours.setColor(QPalette::WindowText, resolve_colour(as_int(value))); break;
    case p::kBackground: colours.setColor(QPalette::Window, resolve_colour(as_int(value))); break;
    default: return;
  }
  setPalette(colours);
}

}  // namespace cp
