// support-qr.png: the QR code of the support home-page address, on a white card with
// rounded corners. Level H error correction lets a small penguin badge sit in its middle
// while phones still read it.

#include <qrencode.h>

#include <memory>
#include <stdexcept>

#include "paint.h"
#include "penguin.h"
#include "pictures.h"

namespace make_assets {
namespace {

constexpr int kSize = 256;
constexpr int kQuietModules = 4;  // ISO/IEC 18004 asks for four modules of light margin

using QrPointer = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

QrPointer encode(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  QrPointer code(QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_H), &QRcode_free);
  if (!code) throw std::runtime_error("libqrencode cannot encode " + bytes.toStdString());
  return code;
}

void draw_modules(QPainter& p, const QRcode& code, int module, int origin) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x11, 0x11, 0x11));
  for (int y = 0; y < code.width; ++y) {
    for (int x = 0; x < code.width; ++x) {
      if (code.data[y * code.width + x] & 1) {
        p.drawRect(QRect(origin + x * module, origin + y * module, module, module));
      }
    }
  }
}

// The badge covers well under the 30 % of codewords that level H restores.
void draw_badge(QPainter& p, qreal side) {
  const QRectF badge(kSize / 2.0 - side / 2, kSize / 2.0 - side / 2, side, side);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(badge.adjusted(-3, -3, 3, 3), 7, 7);
  p.setBrush(QColor(0x1a, 0x60, 0xc4));
  p.drawRoundedRect(badge, 6, 6);
  p.save();
  p.translate(badge.center().x(), badge.top() + side * 0.14);
  p.scale(side / 150, side / 150);
  PenguinLook look;
  look.outline_width = 0;
  look.blush = false;
  look.back = QColor(0x10, 0x20, 0x3a);
  draw_penguin(p, look, {});
  p.restore();
}

}  // namespace

QImage draw_qr_code(const QString& text) {
  const QrPointer code = encode(text);
  const int module = kSize / (code->width + 2 * kQuietModules);
  const int origin = (kSize - module * code->width) / 2;
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(0, 0, kSize, kSize), 14, 14);
  p.setRenderHint(QPainter::Antialiasing, false);
  draw_modules(p, *code, module, origin);
  p.setRenderHint(QPainter::Antialiasing);
  draw_badge(p, module * 7.0);
  return image;
}

}  // namespace make_assets
