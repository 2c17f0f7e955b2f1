/*
 * Builds the preview PNG: it loads background.png from the assets directory, paints it onto an 824
 * × 560 white canvas, fits each slot picture into its square, then draws the prompt labels on top
 * and saves the result to png_path. Every file goes through load, which throws on any unreadable
 * picture, and write_composition throws if the save fails, so one missing asset stops the whole
 * run. Labels are painted after the slots, so they lie over anything beneath them.
 */
#include "composition.h"

#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "paint.h"

namespace make_assets {
namespace {

// A picture file, relative to the assets directory, and the top-left corner of its square on the
// canvas.
struct Slot {
  const char* file;
  int left, top;
};

// Side of each square slot in pixels, used both for the white fill and for centring.
constexpr int kSlotSize = 67;
// Two rows of four with an x step of 72 (264, 336, 408, 480), so the 67-pixel squares leave
// 5-pixel gaps between them.
constexpr Slot kSlots[] = {{"slot2.png", 264, 261}, {"slot3.jpg", 336, 261},
                           {"slot4.jpg", 408, 261}, {"slot5.jpg", 480, 261},
                           {"slot6.jpg", 264, 333}, {"slot7.jpg", 336, 332},
                           {"slot8.jpg", 408, 333}, {"slot9.jpg", 480, 333}};

// The box is both the layout rectangle and the clip rectangle, so no glyph is drawn outside it.
struct PromptLabel {
  const char* caption;
  QRect box;
  const char* family;
  int pixel_size;
  bool bold, italic, decorated;  // decorated: underline and strikeout
  QColor colour;
};

// Bottom-most first, so that later labels cover earlier ones where the boxes overlap.
const PromptLabel kLabels[] = {
    {"大", {384, 224, 24, 24}, kKai, 14, false, true, false, Qt::black},
    {"胖", {402, 220, 24, 24}, kKai, 20, true, false, false, QColor(0xc4, 0, 0)},
    {"企", {424, 226, 24, 24}, kSong, 12, true, true, false, Qt::black},
    {"鹅", {442, 224, 32, 26}, kHei, 16, false, true, true, Qt::black},
};

// Throws std::runtime_error naming the path instead of returning a null image.
QImage load(const std::filesystem::path& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path.string()))) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return image;
}

// Centre-fit: shrunk with its aspect kept when larger than the slot, never enlarged.
void draw_slot(QPainter& p, const QImage& picture, QPoint at) {
  // Example: a 134 × 100 picture is too large and becomes 67 × 50, placed at offset (0, 8); a 40 ×
  // 30 picture keeps its size and sits at (13, 18), by integer halving of the spare space.
  const QRect slot(at, QSize(kSlotSize, kSlotSize));
  // The white fill shows through the margins and through any transparent pixels.
  p.fillRect(slot, Qt::white);
  QSize size = picture.size();
  if (size.width() > kSlotSize || size.height() > kSlotSize) {
    size = size.scaled(kSlotSize, kSlotSize, Qt::KeepAspectRatio);
  }
  // Ignoring the aspect here is harmless because size already keeps it; for a small picture this
  // is a same-size copy.
  const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  p.drawImage(at + QPoint((kSlotSize - size.width()) / 2, (kSlotSize - size.height()) / 2), scaled);
}

void draw_label(QPainter& p, const PromptLabel& label) {
  QFont type = font(label.family, label.pixel_size, label.bold, label.italic);
  type.setUnderline(label.decorated);
  type.setStrikeOut(label.decorated);
  // Saving and restoring keeps the clip, font and pen from reaching the next label.
  p.save();
  p.setClipRect(label.box);
  p.setFont(type);
  p.setPen(label.colour);
  p.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(label.caption));
  p.restore();
}

}  // namespace

void write_composition(const std::filesystem::path& assets, const std::string& png_path) {
  const QImage background = load(assets / "background.png");
  QImage composition = canvas(824, 560, Qt::white);
  QPainter p(&composition);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawImage(0, 0, background);
  // Each load can throw, leaving the canvas unsaved.
  for (const Slot& slot : kSlots) draw_slot(p, load(assets / slot.file), {slot.left, slot.top});
  for (const PromptLabel& label : kLabels) draw_label(p, label);
  // The painter is ended before saving so that all painting has reached the image.
  p.end();
  if (!composition.save(QString::fromStdString(png_path))) {
    throw std::runtime_error("cannot write " + png_path);
  }
}

}  // namespace make_assets
