#pragma once

#include <QWidget>

#include <optional>

#include "core/decode/picture.h"
#include "core/model/declaration.h"
#include "core/pipeline/decode_queue.h"
#include "qt/preview/qt_ui_thread.h"
#include "qt/runtime/element_tree.h"

namespace cp {

// One element of a window's declaration with everything inside it, built on its own: no
// window, no other window loaded, no event fires. It takes property writes as the window does
// and renders what the window would show of that element, so the preview's composition can be
// made without a desktop.
class Composition {
 public:
  Composition(const WindowDecl& window, ElementNumber root);

  Value read_property(ElementNumber element, int property);
  // A kind property; false for an element that is not part of the composition.
  bool write_property(ElementNumber element, int property, Value value);

  // At its declared size times the scale (one pixel a unit at scale 1); nothing when a picture
  // could not be prepared.
  std::optional<decode::Picture> render(double scale = 1);

  // Waits until the pictures written so far are prepared for a rendering at the scale, so that
  // no full-size picture is kept while the next is decoded; false when one could not be.
  bool finish_pictures(double scale);

  DecodeQueue& pipeline() { return pipeline_; }

 private:
  QtUiThread ui_thread_;
  DecodeQueue pipeline_{ui_thread_};
  QWidget client_;  // never shown
  ElementTree elements_;
  ElementNumber root_;
};

}  // namespace cp
