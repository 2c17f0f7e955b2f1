/*
 * Gives access by element number to a live element tree built on a hidden surface. Property reads
 * and writes, bulk loading, kind queries, still-picture overrides and rendering from the root all
 * look elements up, and quietly skip numbers not found.
 */
#include "core/host/composition.h"

#include "core/model/properties.h"

namespace cp {

Composition::Composition(WindowSystem& system, const WindowDecl& window, ElementNumber root)
    : pipeline_(system),
      client_(system.create_hidden_surface()),
      elements_(window, *client_, system, events_, pipeline_, root),
      root_(root) {}

Value Composition::read_property(ElementNumber number, int property) {
  LiveElement* element = elements_.find(number);
  // An unknown number reads as a default-constructed Value.
  return element ? elements_.read(*element, property) : Value();
}

bool Composition::write_property(ElementNumber number, int property, Value value) {
  LiveElement* element = elements_.find(number);
  if (!element) return false;
  elements_.write(*element, property, std::move(value));
  return true;
}

Rendering Composition::render(double scale) {
  LiveElement* root = elements_.find(root_);
  // Without the root element or its control there is nothing to draw on.
  if (!root || !root->control) return RenderFailure::NoDrawingSurface;
  return root->control->render(scale);
}

void Composition::take_values(const ValueSource& source) {
  elements_.for_each([&](LiveElement& element) {
    for (const PropertySpec& spec : kind_properties(element.decl->kind)) {
      // Only the values the source supplies are written; the other properties keep what they hold.
      if (auto value = source(element.decl->number, spec.number)) {
        elements_.write(element, spec.number, std::move(*value));
      }
    }
  });
}

std::vector<ElementNumber> Composition::elements_of(Kind kind) {
  std::vector<ElementNumber> found;
  elements_.for_each([&](const LiveElement& element) {
    if (element.decl->kind == kind) found.push_back(element.decl->number);
  });
  return found;
}

void Composition::show_still(ElementNumber number, const decode::Picture* still) {
  LiveElement* element = elements_.find(number);
  if (element && element->control) element->control->show_still(still);
}

bool Composition::finish_pictures(double scale) {
  bool finished = true;
  elements_.for_each([&](LiveElement& element) {
    // finish is called before the && is applied, so every control still finishes after one has
    // returned false.
    if (element.control) finished = element.control->finish(scale) && finished;
  });
  return finished;
}

}  // namespace cp
