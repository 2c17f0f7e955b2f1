#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;
class QRect;

namespace cp {

// One copy of the caption's text: its colour, and its offset from the caption's rectangle.
struct CaptionCopy {
  QColor colour;
  QPoint offset;
};

// How a label or a transparent label draws its caption, realised for the screen.
struct CaptionLook {
  QFont font;
  std::vector<CaptionCopy> copies;  // back to front
  int h_align = 0;                  // 0 left, 1 centre, 2 right
  bool word_wrap = false;
  int v_align = 1;  // 0 top, 1 centre, 2 bottom; only without word wrap
};

// Draws every copy of the caption over whatever is already there (no background), unclipped by
// the rectangle. "&" underlines the next character and "&&" stands for one ampersand.
void draw_caption(QPainter& painter, const QRect& client, const QString& text,
                  const CaptionLook& style);

// A widget that shows a caption in a style; each setter stores and schedules a repaint.
class CaptionWidget : public QWidget {
 public:
  explicit CaptionWidget(QWidget* parent);

  QString caption() const { return caption_; }
  void set_caption(const QString& caption);
  void set_look(const CaptionLook& look);

 protected:
  void draw(QPainter& painter, const QRect& client) const {
    draw_caption(painter, client, caption_, look_);
  }

 private:
  QString caption_;
  CaptionLook look_;
};

}  // namespace cp
