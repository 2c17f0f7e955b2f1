/*
 * Builds a declaration's elements under a hidden client widget and routes property reads and
 * writes through the ElementTree by element number. Both rendering and waiting for pictures start
 * from the root element's widget.
 */
#include "qt/runtime/composition.h"

#include "qt/preview/picture_box.h"
#include "qt/runtime/render.h"

namespace cp {

Composition::Composition(const WindowDecl& window, ElementNumber root)
    : elements_(window, &client_, {}, pipeline_, root), root_(root) {}

Value Composition::read_property(ElementNumber number, int property) {
  LiveElement* element = elements_.find(number);
  // An unknown element reads as an empty Value.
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
  // There is nothing to render when the root is missing or has no control.
  if (!root || !root->control) return std::nullopt;
  return render_widget(*root->control->widget(), scale);
}

bool Composition::finish_pictures(double scale) {
  LiveElement* root = elements_.find(root_);
  if (!root || !root->control) return false;
  bool finished = true;
  // findChildren searches recursively, so nested picture boxes are included too.
  for (auto* box : root->control->widget()->findChildren<PictureBox*>()) {
    // The call comes before &&, so every box is finished even after one has failed.
    finished = box->finish_decoding(scale) && finished;
  }
  return finished;
}

}  // namespace cp
