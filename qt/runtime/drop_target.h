#pragma once

#include <QObject>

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

// Lets a widget take pictures dragged onto it. What offers no picture is refused before the
// drop, so the cursor says so; while an acceptable drag hovers, the widget is outlined.
class DropTarget : public QObject {
 public:
  using Take = std::function<void(std::vector<PictureSource>)>;

  DropTarget(QWidget* widget, Take take);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void outline(bool shown);

  QWidget* widget_;
  Take take_;
  QWidget* outline_;
  bool acceptable_ = false;  // what the drag over the widget offers: found when it enters
};

}  // namespace cp
