/*
 * Builds the live controls of one window declaration and passes property reads and writes between
 * each element's store and its native control. Controls are made last to first, each on its
 * container's control when that exists, and get every stored value at once. Reads prefer what the
 * control shows; writes go to the store first, then to the control.
 */
#include "core/host/element_set.h"

#include <algorithm>
#include <iterator>

#include "core/model/property_route.h"

namespace cp {

ElementSet::ElementSet(const WindowDecl& decl, NativeSurface& client, WindowSystem& system,
                       ElementEvents& events, DecodeQueue& pipeline, ElementNumber root)
    : decl_(decl) {
  const auto& elements = decl.elements;
  // Stopping one short of rend skips the first element, the window's own, so the declaration must
  // hold at least that one.
  for (auto element = elements.rbegin(); element != std::prev(elements.rend()); ++element) {
    if (root == 0 || inside(*element, root)) make(*element, client, system, events, pipeline);
  }
}

bool ElementSet::inside(const ElementDecl& element, ElementNumber root) const {
  // Climbs parent links until it meets the root or a parent it cannot find; the search skips the
  // first element, so reaching the window ends with false. Example: element 9 with parent 5 and
  // root 5 is true on the second step.
  for (const ElementDecl* at = &element; at;) {
    if (at->number == root) return true;
    const auto parent = std::find_if(decl_.elements.begin() + 1, decl_.elements.end(),
                                     [&](const ElementDecl& e) { return e.number == at->parent; });
    at = parent == decl_.elements.end() ? nullptr : &*parent;
  }
  return false;
}

void ElementSet::make(const ElementDecl& decl, NativeSurface& client, WindowSystem& system,
                      ElementEvents& events, DecodeQueue& pipeline) {
  NativeSurface* parent = &client;
  // A container made earlier hosts the control; a container without a control, or one not made,
  // leaves the client area as parent.
  if (LiveElement* container = find(decl.parent); container && container->control) {
    parent = container->control.get();
  }
  LiveElement& element =
      elements_.try_emplace(decl.number, LiveElement{&decl, {decl.kind, decl.properties}, nullptr})
          .first->second;
  element.control = system.create_control(decl, *parent, events, pipeline);
  // An element without a control keeps its store, so reads still answer from it.
  if (!element.control) return;
  show_all(element.control->view(), element.store);
}

LiveElement* ElementSet::find(ElementNumber number) {
  const auto found = elements_.find(number);
  return found == elements_.end() ? nullptr : &found->second;
}

Value common_value(int property, const Place& place, bool visible, bool enabled,
                   const PropertyStore& store) {
  switch (property) {
    case common::kLeft:
      return place.left;
    case common::kTop:
      return place.top;
    case common::kWidth:
      return place.width;
    case common::kHeight:
      return place.height;
    case common::kVisible:
      return static_cast<int>(visible);
    case common::kDisabled:
      return static_cast<int>(!enabled);
    default:
      return store.read(property);
  }
}

Value ElementSet::read(const LiveElement& element, int property) const {
  const NativeControl* control = element.control.get();
  // Without a control, visible reads 0 and disabled reads 1.
  if (property < kFirstKindProperty) {
    // A common dialog has no control: it sits where it is declared, never shown.
    return common_value(property, control ? control->place() : element.decl->place,
                        control && control->visible(), control && control->enabled(),
                        element.store);
  }
  if (element.control) {
    if (auto current = live_value(element.control->view(), property)) return *current;
  }
  return element.store.read(property);
}

// A picture is stored as its bytes alone; what they decode to goes only to the control, which
// keeps nothing full-size once it has drawn it, so no full-size picture outlives its drawing.
void ElementSet::write(LiveElement& element, int property, Value value) {
  Value shown = value;
  // The store gets only the bytes, while `shown` keeps the decoded picture for the control.
  if (auto* picture = std::get_if<SharedPicture>(&value)) *picture = picture->bytes_only();
  const Value* stored = element.store.write(property, std::move(value));
  // A null result means the kind lacks the property, so nothing is shown.
  if (!stored || !element.control) return;
  // The decoded picture is shown only when the store kept a picture; otherwise the stored,
  // range-limited value is shown.
  const bool picture = std::holds_alternative<SharedPicture>(*stored) &&
                       std::holds_alternative<SharedPicture>(shown);
  show_property(element.control->view(), property, picture ? shown : *stored, element.store);
}

}  // namespace cp
