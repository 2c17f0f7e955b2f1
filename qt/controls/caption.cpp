#include "qt/controls/caption.h"

#include <QPainter>
#include <QRect>

#include "qt/controls/gui_font.h"

namespace cp {
namespace {

int text_flags(const CaptionLook& style) {
  int flags = Qt::TextDontClip | Qt::TextShowMnemonic;
  flags |= style.h_align == 1   ? Qt::AlignHCenter
           : style.h_align == 2 ? Qt::AlignRight
                                : Qt::AlignLeft;
  if (style.word_wrap)
    return flags | Qt::TextWordWrap | Qt::AlignTop;  // wrapped text starts at the top
  flags |= Qt::TextSingleLine;
  return flags | (style.v_align == 0   ? Qt::AlignTop
                  : style.v_align == 2 ? Qt::AlignBottom
                                       : Qt::AlignVCenter);
}

}  // namespace

void draw_caption(QPainter& painter, const QRect& client, const QString& text,
                  const CaptionLook& style) {
  if (text.isEmpty()) return;
  painter.save();
  // Qt leaves glyphs unhinted on a scaled screen; asked for plainly, a caption has the same
  // pixels whatever the screen's scale when it is rendered at one pixel a unit. Grey
  // antialiasing whatever the user's font configuration asks for: the file is viewed on other
  // screens, where coloured fringes would be wrong.
  QFont font = style.font;
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
  painter.setFont(font);
  const int flags = text_flags(style);
  for (const CaptionCopy& copy : style.copies) {
    painter.setPen(copy.colour);
    painter.drawText(client.translated(copy.offset), flags, text);
  }
  painter.restore();
}

}  // namespace cp

namespace cp {

CaptionWidget::CaptionWidget(QWidget* parent) : QWidget(parent) { look_.font = default_gui_font(); }

void CaptionWidget::set_caption(const QString& caption) {
  caption_ = caption;
  update();
}

void CaptionWidget::set_look(const CaptionLook& look) {
  look_ = look;
  update();
}

}  // namespace cp
