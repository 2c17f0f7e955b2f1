#include "qt/controls/frame.h"

#include <QPainter>

#include "core/model/control_views.h"

namespace cp {
namespace {

// A one-pixel ring: the top and left sides in one colour, the bottom and right sides (with the
// corners they share with the others) in the other, as the desktop draws its edges. Returns
// what lies inside it.
QRect ring(QPainter& painter, const QRect& area, const QColor& top_left,
           const QColor& bottom_right) {
  if (area.width() <= 0 || area.height() <= 0) return area;
  painter.fillRect(QRect(area.left(), area.top(), area.width() - 1, 1), top_left);
  painter.fillRect(QRect(area.left(), area.top(), 1, area.height() - 1), top_left);
  painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), bottom_right);
  painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), bottom_right);
  return area.adjusted(1, 1, -1, -1);
}

QRect ring(QPainter& painter, const QRect& area, QPalette::ColorRole top_left,
           QPalette::ColorRole bottom_right, const QPalette& colours) {
  return ring(painter, area, colours.color(top_left), colours.color(bottom_right));
}

QRect sunken_edge(QPainter& painter, const QRect& area, const QPalette& colours) {
  return ring(painter, ring(painter, area, QPalette::Dark, QPalette::Light, colours),
              QPalette::Shadow, QPalette::Midlight, colours);
}

// A raised edge and one ring of the button face inside it.
QRect raised_frame(QPainter& painter, const QRect& area, const QPalette& colours) {
  const QRect edge = ring(painter, area, QPalette::Midlight, QPalette::Shadow, colours);
  return ring(painter, ring(painter, edge, QPalette::Light, QPalette::Dark, colours),
              QPalette::Button, QPalette::Button, colours);
}

}  // namespace

// The desktop's metrics: an edge is 2 pixels, a dialog frame 3, a thin edge and a line 1.
int frame_width(int style) { return border_width(style); }

QRect draw_frame(QPainter& painter, const QRect& area, int style, const QPalette& colours) {
  switch (style) {
    case 1:
      return sunken_edge(painter, area, colours);
    case 2:
      return raised_frame(painter, area, colours);
    case 3:
      return ring(painter, area, QPalette::Dark, QPalette::Light, colours);
    case 4:
      return sunken_edge(painter, raised_frame(painter, area, colours), colours);
    case 5:  // the window frame colour, black on every scheme this program draws
      return ring(painter, area, Qt::black, Qt::black);
    default:
      return area;
  }
}

}  // namespace cp
