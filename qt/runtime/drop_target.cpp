/*
 * Finds out whether dragged or pasted data offers pictures, and turns that data into picture
 * sources: local file paths, encoded bytes in a known format, or raw RGBA pixels. DropTarget
 * filters its widget's drag events. DragEnter decides once whether the drag is acceptable,
 * DragMove repeats that answer and the outline, and Drop collects the sources and passes them to
 * take_. The Outline child widget only paints a highlight frame.
 */
#include "qt/runtime/drop_target.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace cp {
namespace {

// Encoded forms the decoders read as they come, so the picture is not encoded again.
constexpr const char* kEncodedFormats[] = {"image/png", "image/jpeg", "image/gif", "image/bmp"};

// This is all or nothing: one non-local address or one folder makes the whole result empty. Each
// path is encoded with QFile::encodeName, and only the path field of the source is filled.
std::vector<PictureSource> local_files(const QList<QUrl>& urls) {
  std::vector<PictureSource> files;
  for (const QUrl& url : urls) {
    const QFileInfo file(url.toLocalFile());
    if (!url.isLocalFile() || file.isDir()) return {};
    files.push_back({QFile::encodeName(file.filePath()).toStdString(), {}, {}});
  }
  return files;
}

// An empty list gives false. Only the form of each address is checked; the file system is never
// asked.
bool all_local(const QList<QUrl>& urls) {
  return !urls.isEmpty() &&
         std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

bool has_picture_data(const QMimeData& data) {
  return data.hasImage() || std::any_of(std::begin(kEncodedFormats), std::end(kEncodedFormats),
                                        [&](const char* format) { return data.hasFormat(format); });
}

// Pixels as they come: encoding them is the decode queue's work, off the user-interface thread.
decode::Picture pixels_of(const QImage& image) {
  // Every pixel becomes four bytes. The fourth byte is real alpha only when the image has an alpha
  // channel; otherwise it is padding.
  const QImage rgba = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888
                                                                    : QImage::Format_RGBX8888);
  decode::Picture picture{rgba.width(), rgba.height(), image.hasAlphaChannel(), {}};
  // Rows are copied one by one through constScanLine, taking exactly width × 4 bytes from each.
  // For example, a 3 × 2 image gives 12-byte rows and 24 bytes in all.
  const auto row_bytes = static_cast<std::size_t>(rgba.width()) * 4;
  picture.rgba.resize(row_bytes * static_cast<std::size_t>(rgba.height()));
  for (int y = 0; y < rgba.height(); ++y) {
    std::copy_n(rgba.constScanLine(y), row_bytes,
                picture.rgba.data() + static_cast<std::size_t>(y) * row_bytes);
  }
  return picture;
}

std::vector<std::uint8_t> bytes_of(const QByteArray& data) {
  return {reinterpret_cast<const std::uint8_t*>(data.constData()),
          reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

// The first format in kEncodedFormats order wins, so data that offers both PNG and JPEG gives the
// PNG bytes. A decoded image is used only when no encoded format is present, and a null image
// gives nothing.
std::vector<PictureSource> picture_data(const QMimeData& data) {
  for (const char* format : kEncodedFormats) {
    if (data.hasFormat(format)) return {{{}, bytes_of(data.data(format)), {}}};
  }
  if (!data.hasImage()) return {};
  const auto image = qvariant_cast<QImage>(data.imageData());
  if (image.isNull()) return {};
  return {{{}, {}, pixels_of(image)}};
}

// A frame over the target while a drag hovers over it; it takes no mouse events.
class Outline : public QWidget {
 public:
  explicit Outline(QWidget* target) : QWidget(target) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // A 3-pixel pen on a rectangle inset by one pixel keeps the whole frame inside the widget.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
};

}  // namespace

bool offers_pictures(const QMimeData& data, bool look_at_files) {
  if (data.hasUrls()) {
    // If the addresses don't qualify, picture data in the same drag can still make it acceptable.
    if (look_at_files ? !local_files(data.urls()).empty() : all_local(data.urls())) return true;
  }
  return has_picture_data(data);
}

std::vector<PictureSource> picture_sources(const QMimeData& data) {
  if (data.hasUrls()) {
    // Files take precedence over any picture data that comes in the same drag.
    if (auto files = local_files(data.urls()); !files.empty()) return files;
  }
  return picture_data(data);
}

DropTarget::DropTarget(QWidget* widget, QObject* receiver, Take take)
    : QObject(widget),
      widget_(widget),
      receiver_(receiver),
      take_(std::move(take)),
      outline_(new Outline(widget)) {
  // The filter is installed on the widget, so drag events reach eventFilter before the widget's
  // own handlers.
  widget_->setAcceptDrops(true);
  widget_->installEventFilter(this);
}

void DropTarget::outline(bool shown) {
  outline_->setGeometry(widget_->rect());
  outline_->setVisible(shown);
  if (shown) outline_->raise();
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
  // Only the watched widget's events are handled; anything else passes through unchanged.
  if (watched != widget_) return false;
  switch (event->type()) {
    case QEvent::DragEnter: {
      // Looking at the offered files means asking the file system: once a drag, not per move.
      auto* drag = static_cast<QDropEvent*>(event);
      // The drag is refused when the receiver is already gone or the event carries no data.
      acceptable_ = receiver_ && drag->mimeData() && offers_pictures(*drag->mimeData(), true);
      // Falling through makes DragEnter accept or refuse, and draw the outline, exactly as a move
      // does.
      [[fallthrough]];
    }
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      // The answer is given again on every move. Ignoring the event makes the cursor show the
      // refusal.
      acceptable_ ? drag->acceptProposedAction() : drag->ignore();
      outline(acceptable_);
      return true;
    }
    case QEvent::DragLeave:
      outline(false);
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      outline(false);
      auto sources =
          drop->mimeData() ? picture_sources(*drop->mimeData()) : std::vector<PictureSource>{};
      // The comma expression ignores the drop and still returns true, so the event is consumed
      // either way.
      if (sources.empty() || !receiver_) return drop->ignore(), true;
      drop->acceptProposedAction();
      take_(std::move(sources));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace cp
