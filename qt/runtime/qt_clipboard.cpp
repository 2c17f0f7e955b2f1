/*
 * Puts text and pictures on the desktop clipboard through Qt and reports which pictures it offers;
 * each call gives false or nothing when Qt has no clipboard.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "qt/runtime/drop_target.h"
#include "qt/runtime/qt_platform.h"
#include "qt/runtime/qt_text.h"

namespace cp {

bool QtPlatform::set_clipboard_text(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(from_utf8(text));
  return true;
}

// Offered as an image, which the desktop hands out as PNG (and other formats) on request.
bool QtPlatform::set_clipboard_picture(const decode::Picture& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // An empty picture is refused rather than offered as a blank image.
  if (!clipboard || picture.rgba.empty()) return false;
  // The image only wraps the picture's bytes, four per pixel with no row padding; the conversion
  // makes the copy that is handed to the clipboard.
  const QImage image(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                     QImage::Format_RGBA8888);
  clipboard->setImage(image.convertToFormat(QImage::Format_RGB32));
  return true;
}

bool QtPlatform::clipboard_has_pictures() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && offers_pictures(*data, false);
}

std::vector<PictureSource> QtPlatform::clipboard_pictures() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  // An empty list when the clipboard holds no data at all.
  return data ? picture_sources(*data) : std::vector<PictureSource>{};
}

}  // namespace cp
