#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

#include "core/model/platform.h"

class QMimeData;
class QWidget;

namespace cp {

// The pictures that dragged or copied data offers: its local files when every address is a
// local file (not a folder), else its picture data; none for anything else (text, folders,
// remote addresses without picture data).
std::vector<PictureSource> picture_sources(const QMimeData& data);

// Whether the data offers pictures, by its formats alone: no picture data is fetched or
// converted to tell. `look_at_files` also asks the file system that every address is a file,
// not a folder.
bool offers_pictures(const QMimeData& data, bool look_at_files);

// Lets a widget take pictures dragged onto it. What offers no picture is refused before the
// drop, so the cursor says so; while an acceptable drag hovers, the widget is outlined.
class DropTarget : public QObject {
 public:
  using Take = std::function<void(std::vector<PictureSource>)>;

  // Takes nothing once the receiver is gone: the widget may outlive what it was made for.
  DropTarget(QWidget* widget, QObject* receiver, Take take);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void outline(bool shown);

  QWidget* widget_;
  QPointer<QObject> receiver_;
  Take take_;
  QWidget* outline_;
  bool acceptable_ = false;  // what the drag over the widget offers: found when it enters
};

}  // namespace cp
