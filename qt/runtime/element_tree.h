#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>

#include "core/model/declaration.h"
#include "core/model/property_store.h"
#include "core/pipeline/decode_queue.h"
#include "qt/runtime/control.h"

class QWidget;

namespace cp {

// One declared element as it lives: its property values and the control that shows them.
struct LiveElement {
  const ElementDecl* decl = nullptr;
  PropertyStore store;
  std::unique_ptr<Control> control;  // none for a common dialog
};

// The controls of a window's declaration, built as widgets under the window's client area.
class ElementTree {
 public:
  // Where the elements' events go. Pictures and menus only for elements that declare them.
  struct Wiring {
    std::function<void(ElementNumber element, int event)> fire;
    std::function<void(ElementNumber element, std::vector<PictureSource> sources)> pictures;
    std::function<void(ElementNumber element, QPoint at)> menu;  // at: global position
  };

  // Builds every control of the declaration, or only `root` and the controls inside it; the
  // window's own element (the first) is never built here. Picture boxes have their pictures
  // prepared on the pipeline.
  ElementTree(const WindowDecl& decl, QWidget* client, Wiring wiring, DecodeQueue& pipeline,
              ElementNumber root = 0);
  ElementTree(const ElementTree&) = delete;
  ElementTree& operator=(const ElementTree&) = delete;

  LiveElement* find(ElementNumber element);
  // Adds the window's own element, whose control the host makes.
  LiveElement& add_window(std::unique_ptr<Control> control);

  // Kind properties (8 and up): what the user changed, else what is stored.
  Value read(const LiveElement& element, int property) const;
  // A kind property, limited to its range and then shown; a property the kind lacks is ignored.
  void write(LiveElement& element, int property, Value value);

  const WindowDecl& decl() const { return decl_; }

 private:
  bool inside(const ElementDecl& element, ElementNumber root) const;
  void build(const ElementDecl& element, QWidget* client);
  void wire_extras(const ElementDecl& element, QWidget* widget);

  const WindowDecl& decl_;
  Wiring wiring_;
  DecodeQueue& pipeline_;
  // Every connection from a widget to the tree goes through this receiver, so that it ends
  // with the tree: widgets whose deletion is deferred may outlive it and still send signals.
  QObject receiver_;
  std::map<ElementNumber, LiveElement> elements_;
};

}  // namespace cp
