#pragma once

#include <functional>
#include <optional>

#include "core/model/property_store.h"
#include "core/model/value.h"

class QWidget;

namespace cp {

// Fires one of the element's events (numbered per kind) into the program.
using EventSink = std::function<void(int event)>;

// Carries one declared element's property values onto its widget's typed setters. The element's
// values live in its property store; the control keeps no state that is read back, except what
// the user changes directly (an edit box's text).
class Control {
 public:
  virtual ~Control() = default;

  // The element's widget; owned by the widget tree, not by the control.
  virtual QWidget* widget() = 0;

  // Shows a kind property's new value; a setter that takes two properties reads the other one
  // from the element's values.
  virtual void apply(int property, const Value& value, const PropertyStore& values) = 0;

  // The current value of a kind property that the user can change; nothing for the others.
  virtual std::optional<Value> live_value(int /*property*/) const { return std::nullopt; }
};

}  // namespace cp
