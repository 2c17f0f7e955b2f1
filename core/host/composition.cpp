#include "core/host/composition.h"

namespace cp {

Composition::Composition(WindowSystem& system, const WindowDecl& window, ElementNumber root)
    : pipeline_(system),
      client_(system.create_hidden_surface()),
      elements_(window, *client_, system, events_, pipeline_, root),
      root_(root) {}

Value Composition::read_property(ElementNumber number, int property) {
  LiveElement* element = elements_.find(number);
  return element ? elements_.read(*element, property) : Value();
}

bool Composition::write_property(ElementNumber number, int property, Value value) {
  LiveElement* element = elements_.find(number);
  if (!element) return false;
  elements_.write(*element, property, std::move(value));
  return true;
}

std::optional<decode::Picture> Composition::render(double scale) {
  LiveElement* root = elements_.find(root_);
  if (!root || !root->control) return std::nullopt;
  return root->control->render(scale);
}

bool Composition::finish_pictures(double scale) {
  bool finished = true;
  elements_.for_each([&](LiveElement& element) {
    if (element.control) finished = element.control->finish(scale) && finished;
  });
  return finished;
}

}  // namespace cp
