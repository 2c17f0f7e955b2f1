/*
 * Builds and keeps the live elements of one window declaration. The constructor walks the
 * declaration backwards and creates each control under its container's widget or the client area.
 * Each element's entry in elements_, keyed by its number, holds its declaration, its property
 * store and its control. read prefers a value the control reports live; write stores the value and
 * then applies it to the control. Every widget connection uses receiver_ as its context, so the
 * connections end when the tree is destroyed.
 */
#include "qt/runtime/element_tree.h"

#include <QWidget>

#include <algorithm>

#include "qt/runtime/control_factory.h"
#include "qt/runtime/drop_target.h"

namespace cp {

// Controls are made from the last element to the first: containers (later in the list) exist
// before their children, and each new sibling is stacked above the ones before it, so the
// earlier element ends up on top.
ElementTree::ElementTree(const WindowDecl& decl, QWidget* client, Wiring wiring,
                         DecodeQueue& pipeline, ElementNumber root)
    : decl_(decl), wiring_(std::move(wiring)), pipeline_(pipeline) {
  const auto& elements = decl.elements;
  // The loop stops one step before rend, which skips the first element, the window's own; the
  // declaration must therefore list at least one element. A root of 0 builds every element.
  for (auto element = elements.rbegin(); element != std::prev(elements.rend()); ++element) {
    if (root == 0 || inside(*element, root)) build(*element, client);
  }
}

bool ElementTree::inside(const ElementDecl& element, ElementNumber root) const {
  // The walk follows parent numbers upward until it meets the root or runs out. For example, with
  // root 5, an element 9 whose parent 7 has parent 5 counts as inside. The search skips the first
  // element, so a parent that is missing or is the window's own element ends the walk with false.
  for (const ElementDecl* at = &element; at;) {
    if (at->number == root) return true;
    const auto parent = std::find_if(decl_.elements.begin() + 1, decl_.elements.end(),
                                     [&](const ElementDecl& e) { return e.number == at->parent; });
    at = parent == decl_.elements.end() ? nullptr : &*parent;
  }
  return false;
}

void ElementTree::build(const ElementDecl& decl, QWidget* client) {
  QWidget* parent = client;
  // A container is found only once it has been built, which the backward order ensures. Otherwise,
  // or when the container has no control, the client area is the parent.
  if (LiveElement* container = find(decl.parent); container && container->control) {
    parent = container->control->widget();
  }
  LiveElement& element =
      elements_.try_emplace(decl.number, LiveElement{&decl, {decl.kind, decl.properties}, nullptr})
          .first->second;
  // The event callback checks wiring_.fire each time it runs, so an empty fire function is
  // allowed.
  const auto fire = [this, number = decl.number](int event) {
    if (wiring_.fire) wiring_.fire(number, event);
  };
  element.control = create_control(decl.kind, parent, {fire, &receiver_, pipeline_});
  if (!element.control) return;
  QWidget* widget = element.control->widget();
  widget->setGeometry(decl.place.left, decl.place.top, decl.place.width, decl.place.height);
  widget->setFocusPolicy(decl.tab_stop ? Qt::StrongFocus : Qt::NoFocus);
  widget->setEnabled(!decl.disabled);
  widget->setVisible(decl.visible);
  // Each declared value is applied once the widget is placed, so the control first appears with
  // its declared properties.
  for (const auto& [property, value] : element.store.values())
    element.control->apply(property, value, element.store);
  wire_extras(decl, widget);
}

void ElementTree::wire_extras(const ElementDecl& decl, QWidget* widget) {
  // A drop target is added only when the element takes pictures and a pictures callback is set.
  if (decl.takes_pictures && wiring_.pictures) {
    new DropTarget(widget, &receiver_,
                   [this, number = decl.number](std::vector<PictureSource> sources) {
                     wiring_.pictures(number, std::move(sources));
                   });
  }
  if (!decl.menu.empty() && wiring_.menu) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, &receiver_,
                     [this, widget, number = decl.number](const QPoint& at) {
                       // The position is mapped to screen coordinates before it is reported, as
                       // the Wiring comment requires.
                       wiring_.menu(number, widget->mapToGlobal(at));
                     });
  }
}

LiveElement* ElementTree::find(ElementNumber number) {
  const auto found = elements_.find(number);
  return found == elements_.end() ? nullptr : &found->second;
}

LiveElement& ElementTree::add_window(std::unique_ptr<Control> control) {
  const ElementDecl& self = decl_.self();
  // The window's element is stored under its own number like any other, so find reaches it.
  LiveElement& element =
      elements_.try_emplace(self.number, LiveElement{&self, {self.kind, self.properties}, nullptr})
          .first->second;
  element.control = std::move(control);
  for (const auto& [property, value] : element.store.values())
    element.control->apply(property, value, element.store);
  return element;
}

Value ElementTree::read(const LiveElement& element, int property) const {
  if (element.control) {
    // A value the control reports, such as text the user typed, takes precedence over the stored
    // one.
    if (auto current = element.control->live_value(property)) return *current;
  }
  return element.store.read(property);
}

// A picture is stored as its bytes alone; what they decode to goes only to the control, which
// keeps nothing full-size once it has drawn it, so no full-size picture outlives its drawing.
void ElementTree::write(LiveElement& element, int property, Value value) {
  // shown keeps the full picture for the control, while the value that is stored is cut down to
  // its bytes only.
  Value shown = value;
  if (auto* picture = std::get_if<SharedPicture>(&value)) *picture = picture->bytes_only();
  const Value* stored = element.store.write(property, std::move(value));
  // Nothing is applied when the store returns no value or the element has no control.
  if (!stored || !element.control) return;
  // Only when both the stored and the shown value are pictures does the control get the full
  // picture. Any other value goes to the control as stored, after the store's range limits.
  const bool picture = std::holds_alternative<SharedPicture>(*stored) &&
                       std::holds_alternative<SharedPicture>(shown);
  element.control->apply(property, picture ? shown : *stored, element.store);
}

}  // namespace cp
