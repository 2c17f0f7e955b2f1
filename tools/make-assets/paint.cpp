#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <vector>

namespace make_assets {

QFont font(const char* family, int pixel_size, bool bold, bool italic) {
  QFont result{QString::fromUtf8(family)};
  result.setPixelSize(pixel_size);
  result.setBold(bold);
  result.setItalic(italic);
  result.setHintingPreference(QFont::PreferFullHinting);
  return result;
}

QImage canvas(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void smooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPainterPath mirrored(const QPainterPath& right_half) {
  return QTransform::fromScale(-1, 1).map(right_half);
}

QPainterPath symmetric(const QPainterPath& right_half) {
  QPainterPath whole = right_half;
  const QPainterPath left = mirrored(right_half).toReversed();
  whole.connectPath(left);
  whole.closeSubpath();
  return whole;
}

namespace {

template <typename Gradient>
QBrush with_stops(Gradient gradient, Stops stops) {
  for (const auto& [position, colour] : stops) gradient.setColorAt(position, colour);
  return gradient;
}

}  // namespace

QBrush linear_gradient(QPointF from, QPointF to, Stops stops) {
  return with_stops(QLinearGradient(from, to), stops);
}

QBrush radial_gradient(QPointF centre, qreal radius, Stops stops) {
  return with_stops(QRadialGradient(centre, radius), stops);
}

void soft_shadow(QPainter& painter, const QRectF& ellipse, const QColor& colour) {
  painter.save();
  painter.translate(ellipse.center());
  painter.scale(1.0, ellipse.height() / ellipse.width());
  const qreal radius = ellipse.width() / 2;
  QRadialGradient gradient(QPointF(0, 0), radius);
  gradient.setColorAt(0, colour);
  QColor clear = colour;
  clear.setAlpha(0);
  gradient.setColorAt(1, clear);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(QPointF(0, 0), radius, radius);
  painter.restore();
}

std::uint32_t Dice::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Dice::unit() { return (next() >> 8) / double(1u << 24); }

void add_grain(QImage& image, int amplitude, std::uint32_t seed) {
  Dice dice(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int delta = static_cast<int>(dice.next() % (2 * amplitude + 1)) - amplitude;
      auto shift = [delta](int channel) { return std::clamp(channel + delta, 0, 255); };
      row[x] =
          qRgba(shift(qRed(row[x])), shift(qGreen(row[x])), shift(qBlue(row[x])), qAlpha(row[x]));
    }
  }
}

namespace {

// One box pass along the rows of pixels (transposing between passes does the columns).
QImage box_rows(const QImage& source, int radius) {
  QImage result(source.size(), source.format());
  const int width = source.width();
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < width; ++x) {
      int r = 0, g = 0, b = 0, a = 0;
      for (int k = -radius; k <= radius; ++k) {
        const QRgb pixel = in[std::clamp(x + k, 0, width - 1)];
        r += qRed(pixel);
        g += qGreen(pixel);
        b += qBlue(pixel);
        a += qAlpha(pixel);
      }
      const int n = 2 * radius + 1;
      out[x] = qRgba(r / n, g / n, b / n, a / n);
    }
  }
  return result;
}

QImage transposed(const QImage& image) { return image.transformed(QTransform(0, 1, 1, 0, 0, 0)); }

}  // namespace

QImage blurred(const QImage& image, int radius) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int pass = 0; pass < 3; ++pass) {
    result = transposed(box_rows(transposed(box_rows(result, radius)), radius));
  }
  return result;
}

}  // namespace make_assets
