#pragma once

// The small line icons and the logo of the imitated login page, each drawn to fill a
// square box in one colour.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace make_assets::icons {

void logo(QPainter& painter, const QRectF& box);  // the invented site's badge
void user(QPainter& painter, const QRectF& box, const QColor& colour);
void lock(QPainter& painter, const QRectF& box, const QColor& colour);
void refresh(QPainter& painter, const QRectF& box, const QColor& colour);
void phone(QPainter& painter, const QRectF& box, const QColor& colour);
void headset(QPainter& painter, const QRectF& box, const QColor& colour);
void help(QPainter& painter, const QRectF& box, const QColor& colour);
void home(QPainter& painter, const QRectF& box, const QColor& colour);
void notice(QPainter& painter, const QRectF& box, const QColor& colour);
void search(QPainter& painter, const QRectF& box, const QColor& colour);
void ticket(QPainter& painter, const QRectF& box, const QColor& colour);
void train(QPainter& painter, const QRectF& box, const QColor& colour);

}  // namespace make_assets::icons
