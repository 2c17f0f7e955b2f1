#pragma once

#include <functional>
#include <optional>

#include "app/model/value.h"

class QWidget;

namespace cp {

// Fires one of the element's events (numbered per kind) into the program.
using EventSink = std::function<void(int event)>;

// The on-screen realisation of one declared element. The program keeps each element's kind
// property values and hands every write here to be shown; the control owns no state that the
// program reads back, except what the user changes directly (an edit box's text).
class Control {
 public:
  virtual ~Control() = default;

  // The element's widget; nullptr for an element that is never shown (a common dialog).
  virtual QWidget* widget() = 0;

  // Shows a kind property's new value.
  virtual void apply(int property, const Value& value) = 0;

  // The current value of a kind property that the user can change; nothing for the others.
  virtual std::optional<Value> live_value(int /*property*/) const { return std::nullopt; }
};

}  // namespace cp
