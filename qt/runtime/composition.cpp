#include "qt/runtime/composition.h"

#include "qt/runtime/render.h"

namespace cp {

Composition::Composition(const WindowDecl& window, ElementNumber root)
    : elements_(window, &client_, {}, root), root_(root) {}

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

decode::Picture Composition::render(double scale) {
  LiveElement* root = elements_.find(root_);
  if (!root || !root->control) return {};
  return render_widget(*root->control->widget(), scale);
}

}  // namespace cp
