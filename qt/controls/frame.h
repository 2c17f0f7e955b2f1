#pragma once

#include <QPalette>
#include <QRect>

class QPainter;

namespace cp {

// The frames of the border styles, as the desktop draws a control's border: 0 none, 1 sunken
// edge, 2 raised frame, 3 thin sunken edge, 4 sunken edge inside a raised frame, 5 single line.

// How far the frame of the style reaches in from each side.
int frame_width(int style);

// Draws the frame along the inside of the area; returns what lies inside it.
QRect draw_frame(QPainter& painter, const QRect& area, int style, const QPalette& colours);

}  // namespace cp
