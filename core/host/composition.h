#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/decode/picture.h"
#include "core/host/element_set.h"
#include "core/host/native.h"
#include "core/model/declaration.h"
#include "core/pipeline/decode_queue.h"

namespace cp {

// One element of a window's declaration with everything inside it, made on its own: no window,
// no other window loaded, no event fires. It takes property writes as the window does and
// renders what the window would show of that element, so the preview's composition can be made
// without a desktop.
class Composition {
 public:
  Composition(WindowSystem& system, const WindowDecl& window, ElementNumber root);

  Value read_property(ElementNumber element, int property);
  // A kind property; false for an element that is not part of the composition.
  bool write_property(ElementNumber element, int property, Value value);

  // At its declared size times the scale (one pixel a unit at scale 1), or why it could not be
  // rendered.
  Rendering render(double scale = 1);

  // Waits until the pictures written so far are prepared for a rendering at the scale, so that
  // no full-size picture is kept while the next is decoded; false when one could not be.
  bool finish_pictures(double scale);

  // Writes every kind property of every element that the source has a value for: a copy of
  // what a window shows.
  using ValueSource = std::function<std::optional<Value>(ElementNumber element, int property)>;
  void take_values(const ValueSource& source);

  // The composition's elements of the kind, in the declaration's order.
  std::vector<ElementNumber> elements_of(Kind kind);
  // A picture box shows the still picture instead of its own until given nothing.
  void show_still(ElementNumber element, const decode::Picture* still);

  DecodeQueue& pipeline() { return pipeline_; }

 private:
  // A composition's controls report nothing: nobody handles their events.
  struct Unheard : ElementEvents {
    void fire(ElementNumber, int) override {}
    void pictures(ElementNumber, std::vector<PictureSource>) override {}
    void menu(ElementNumber, Point) override {}
  };

  DecodeQueue pipeline_;
  Unheard events_;
  std::unique_ptr<NativeSurface> client_;  // never shown; its controls go before the queue
  ElementSet elements_;
  ElementNumber root_;
};

}  // namespace cp
