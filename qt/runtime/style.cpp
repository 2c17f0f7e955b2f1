#include "qt/runtime/style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

#include "core/model/font.h"
#include "core/model/value.h"
#include "qt/controls/gui_font.h"

namespace cp {

QColor resolve_colour(std::int32_t colour) {
  const auto bits = static_cast<std::uint32_t>(colour);
  if (bits == kButtonFace) return QApplication::palette().color(QPalette::Button);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

namespace {

// A face that is not installed under its name is asked for by the first of its substitutes that
// is, as Qt would choose it: asked for by a name that is not installed, Qt sorts every installed
// font by how well it matches before it draws a glyph. Faces without substitutes are left to Qt.
QFont face_font(const QString& face) {
  const QStringList substitutes = QFont::substitutes(face);
  if (substitutes.isEmpty()) return QFont(face);
  const QStringList installed = QFontDatabase::families();
  if (installed.contains(face, Qt::CaseInsensitive)) return QFont(face);
  for (const QString& substitute : substitutes) {
    if (installed.contains(substitute, Qt::CaseInsensitive)) return QFont(substitute);
  }
  return QFont(face);
}

}  // namespace

QFont realise_font(const FontLook& font) {
  if (font.gui_font) return default_gui_font();
  QFont realised =
      font.face.empty() ? default_gui_font() : face_font(QString::fromStdString(font.face));
  realised.setPixelSize(font.pixel_height);
  realised.setWeight(QFont::Weight(font.weight));
  realised.setItalic(font.italic);
  realised.setUnderline(font.underline);
  realised.setStrikeOut(font.strikeout);
  return realised;
}

void install_font_substitutions() {
  const auto text = [](std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  };
  for (const FaceSubstitutes& each : face_substitutes()) {
    QStringList substitutes;
    for (std::string_view substitute : each.substitutes) substitutes << text(substitute);
    QFont::insertSubstitutions(text(each.face), substitutes);
  }
}

}  // namespace cp
