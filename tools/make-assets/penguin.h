#pragma once

// The cartoon penguin that most pictures share, so that they look like one family. It is
// drawn in its own units: the top of the head at y 0, the bottom of the body at y 100, the
// middle at x 0; the feet reach down to about y 108. Callers place it with the painter's
// transform and add their own props in the same units.

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace make_assets {

struct PenguinLook {
  QColor back{0x22, 0x29, 0x3a};
  QColor belly{0xff, 0xff, 0xff};
  QColor beak{0xff, 0x92, 0x1c};
  QColor feet{0xff, 0x92, 0x1c};
  QColor outline{0x15, 0x19, 0x24};
  qreal outline_width = 2.6;  // 0 for an outline-free, rendered look
  bool blush = true;
};

enum class Eyes { Open, Happy, Closed };

struct PenguinPose {
  qreal left_flipper = 10;  // degrees raised away from the body
  qreal right_flipper = 10;
  bool feet = true;
  Eyes eyes = Eyes::Open;
  QPointF gaze{0, 0};  // where the pupils look, in units
};

void draw_penguin(QPainter& painter, const PenguinLook& look, const PenguinPose& pose);

}  // namespace make_assets
