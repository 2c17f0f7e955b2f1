/*
 * Draws the program's icon once, in a 256-unit square, and renders that drawing as a PNG at each
 * hicolor size and once as SVG. draw_icon paints a rounded blue card, then four tiles in a 2 x 2
 * grid, then a tick badge over the lower right corner. Later layers cover earlier ones.
 * draw_app_icon scales a painter onto a transparent image, while draw_app_icon_svg paints the same
 * units into an SVG generator writing to a buffer. app_icon_files pairs each theme path with a
 * maker that draws only when called.
 */
#include "app_icon.h"

#include <QBuffer>
#include <QSvgGenerator>

#include "paint.h"
#include "penguin.h"

namespace make_assets {
namespace {

// Everything is drawn in a square of this many units; each output scales it.
constexpr qreal kUnits = 256;
// The card is inset 10 units on every side, so the corners and margin stay transparent.
const QRectF kCard(10, 10, 236, 236);
// Two tiles of 97 with a 10-unit gap: the first spans 26 to 123, the second 133 to 230. That
// leaves 16 units inside the card's edge at 246.
constexpr qreal kTile = 97;
constexpr qreal kFirst = 26;
constexpr qreal kSecond = 133;
constexpr qreal kTileRadius = 14;

void draw_card(QPainter& p) {
  p.setPen(QPen(QColor(0x0f, 0x3f, 0x8c), 3));
  p.setBrush(linear_gradient(kCard.topLeft(), kCard.bottomLeft(),
                             {{0, QColor(0x3f, 0x8e, 0xe8)}, {1, QColor(0x17, 0x55, 0xb5)}}));
  // The rectangle is inset by half the 3-unit pen, so the stroke stays inside kCard.
  p.drawRoundedRect(kCard.adjusted(1.5, 1.5, -1.5, -1.5), 40, 40);
}

QPainterPath tile_shape(const QRectF& tile) {
  QPainterPath shape;
  shape.addRoundedRect(tile, kTileRadius, kTileRadius);
  return shape;
}

// Every shape stays inside its tile by its own geometry rather than a clip: the SVG writer
// of Qt 6.4 drops clipping, and the scalable icon must look like the fixed sizes.
void fill_tile(QPainter& p, const QRectF& tile, const QBrush& sky) {
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawPath(tile_shape(tile));
}

// x and y are fractions of the tile. Values outside 0 to 1 reach past it, as the hill and the
// mountain do.
QPointF in_tile(const QRectF& tile, qreal x, qreal y) {
  return {tile.left() + tile.width() * x, tile.top() + tile.height() * y};
}

// The whole penguin, standing; across_tile places its middle.
void draw_penguin_tile(QPainter& p, const QRectF& tile, qreal across_tile) {
  fill_tile(p, tile,
            linear_gradient(tile.topLeft(), tile.bottomLeft(),
                            {{0, QColor(0xe4, 0xf4, 0xff)}, {1, QColor(0xa6, 0xd6, 0xf4)}}));
  p.save();
  // The top of the penguin sits 7% of the tile down. The scale by tile width / 128 (97 / 128,
  // about 0.76) maps 128 units of the penguin's drawing onto one tile width.
  p.translate(in_tile(tile, across_tile, 0.07));
  p.scale(tile.width() / 128, tile.width() / 128);
  PenguinLook look;
  look.outline_width = 4;
  PenguinPose pose;
  pose.left_flipper = 14;
  pose.right_flipper = 14;
  draw_penguin(p, look, pose);
  p.restore();
}

// A sunny meadow: clearly not a penguin, and readable even a few pixels wide.
void draw_meadow_tile(QPainter& p, const QRectF& tile) {
  fill_tile(p, tile, QColor(0xff, 0xf4, 0xc8));
  p.setBrush(QColor(0xff, 0xa8, 0x1f));
  // The sun's radius is 15% of the tile, centred at 0.68 across. It spans 0.53 to 0.83 and 0.15 to
  // 0.45, so it stays inside the tile without trimming.
  p.drawEllipse(in_tile(tile, 0.68, 0.3), tile.width() * 0.15, tile.width() * 0.15);
  QPainterPath hill;
  // The ellipse runs past the tile on three sides. Intersecting it with the rounded tile keeps
  // only the part inside, which stands in for a clip.
  hill.addEllipse(QRectF(in_tile(tile, -0.3, 0.58), in_tile(tile, 1.3, 1.58)));
  p.setBrush(QColor(0x3f, 0xa5, 0x48));
  p.drawPath(hill.intersected(tile_shape(tile)));
}

// A snowy mountain under a blue sky.
void draw_mountain_tile(QPainter& p, const QRectF& tile) {
  fill_tile(p, tile, QColor(0xcf, 0xe9, 0xff));
  QPainterPath mountain;
  // Both base points lie outside the tile, so the slopes cross its edges and the intersection
  // below trims them.
  mountain.moveTo(in_tile(tile, -0.1, 1.0));
  mountain.lineTo(in_tile(tile, 0.45, 0.22));
  mountain.lineTo(in_tile(tile, 1.1, 1.0));
  mountain.closeSubpath();
  p.setBrush(QColor(0x6b, 0x76, 0x88));
  p.drawPath(mountain.intersected(tile_shape(tile)));
  // Every snow point lies inside the mountain, so the cap needs no trimming.
  QPainterPath snow;
  snow.moveTo(in_tile(tile, 0.45, 0.22));
  snow.lineTo(in_tile(tile, 0.6, 0.43));
  snow.lineTo(in_tile(tile, 0.5, 0.39));
  snow.lineTo(in_tile(tile, 0.42, 0.45));
  snow.lineTo(in_tile(tile, 0.31, 0.42));
  snow.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(snow);
}

void draw_tick_badge(QPainter& p) {
  // Centre 214 with radius 31 and a 7-unit pen reaches 248.5, so the badge runs over the card's
  // edge at 246.
  const QPointF centre(214, 214);
  p.setPen(QPen(Qt::white, 7));
  p.setBrush(QColor(0x1f, 0xa8, 0x3c));
  p.drawEllipse(centre, 31, 31);
  QPainterPath tick;
  tick.moveTo(centre + QPointF(-15, 1));
  tick.lineTo(centre + QPointF(-4, 12));
  tick.lineTo(centre + QPointF(15, -10));
  p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tick);
}

void draw_icon(QPainter& p) {
  smooth(p);
  draw_card(p);
  draw_penguin_tile(p, QRectF(kFirst, kFirst, kTile, kTile), 0.5);
  draw_meadow_tile(p, QRectF(kSecond, kFirst, kTile, kTile));
  draw_mountain_tile(p, QRectF(kFirst, kSecond, kTile, kTile));
  // Left of the middle, so that the tick leaves the face free.
  draw_penguin_tile(p, QRectF(kSecond, kSecond, kTile, kTile), 0.44);
  draw_tick_badge(p);
}

}  // namespace

QImage draw_app_icon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // For example, size 16 gives a factor of 16 / 256 = 0.0625, so the card's 236 units become 14.75
  // pixels.
  p.scale(size / kUnits, size / kUnits);
  draw_icon(p);
  return image;
}

Bytes draw_app_icon_svg() {
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // The size and view box are both 256, so the SVG's units equal the drawing's units.
  svg.setSize(QSize(kUnits, kUnits));
  svg.setViewBox(QRectF(0, 0, kUnits, kUnits));
  svg.setResolution(96);
  svg.setTitle("captcha-prank");
  svg.setDescription("Four picture tiles, two penguins, a green tick");
  {
    QPainter p(&svg);
    draw_icon(p);
  }
  const QByteArray& bytes = buffer.data();
  return Bytes(bytes.begin(), bytes.end());
}

std::vector<AssetFile> app_icon_files(const std::string& icon_name) {
  std::vector<AssetFile> files;
  for (const int size : kAppIconSizes) {
    // For example, 48 gives hicolor/48x48/apps/<icon_name>.png.
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    files.push_back({"hicolor/" + folder + "/apps/" + icon_name + ".png",
                     [=] { return encode_png(draw_app_icon(size), PngColour::Rgba); }});
  }
  files.push_back({"hicolor/scalable/apps/" + icon_name + ".svg", draw_app_icon_svg});
  return files;
}

}  // namespace make_assets
