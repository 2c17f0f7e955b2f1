#pragma once

#include <map>
#include <memory>

#include "core/host/native.h"
#include "core/model/declaration.h"
#include "core/model/property_store.h"

namespace cp {

// A common property (0 to 7) of a window or control that has this place, visibility and state;
// what the store keeps for the others (tag, mouse cursor).
Value common_value(int property, const Place& place, bool visible, bool enabled,
                   const PropertyStore& store);

// One declared control as it lives: its property values and the control that shows them.
struct LiveElement {
  const ElementDecl* decl = nullptr;
  PropertyStore store;
  std::unique_ptr<NativeControl> control;  // none for a common dialog
};

// The controls of a window's declaration, made on a surface (the window's client area). The
// window's own element (the first) is never among them.
class ElementSet {
 public:
  // Makes every control of the declaration, or only `root` and the controls inside it.
  // Controls are made from the last element to the first: containers (later in the list) exist
  // before their children, and each new sibling is stacked above the ones made before it, so
  // the earlier element ends up on top.
  ElementSet(const WindowDecl& decl, NativeSurface& client, WindowSystem& system,
             ElementEvents& events, DecodeQueue& pipeline, ElementNumber root = 0);
  ElementSet(const ElementSet&) = delete;
  ElementSet& operator=(const ElementSet&) = delete;

  LiveElement* find(ElementNumber element);

  // Any property: a common one as the control has it (its place, visibility, whether enabled;
  // the declared place for an element without a control), a kind property as the user changed
  // it, else what is stored.
  Value read(const LiveElement& element, int property) const;
  // A kind property, limited to its range and then shown; a property the kind lacks is
  // ignored.
  void write(LiveElement& element, int property, Value value);

  // The elements in the declaration's order (element 1 first).
  template <typename Visit>
  void for_each(Visit visit) {
    for (const ElementDecl& decl : decl_.elements) {
      if (LiveElement* element = find(decl.number)) visit(*element);
    }
  }

 private:
  bool inside(const ElementDecl& element, ElementNumber root) const;
  void make(const ElementDecl& element, NativeSurface& client, WindowSystem& system,
            ElementEvents& events, DecodeQueue& pipeline);

  const WindowDecl& decl_;
  std::map<ElementNumber, LiveElement> elements_;
};

}  // namespace cp
