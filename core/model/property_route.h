#pragma once

#include <optional>
#include <span>

#include "core/model/control_views.h"
#include "core/model/declaration.h"
#include "core/model/property_store.h"

// The one route from kind property numbers to the typed setters of the views: every property of
// every kind is named here, with the setter it reaches or as shown by no control.

namespace cp {

// Shows a kind property's value on the control through the one setter it reaches; a setter that
// takes several properties (an alignment, a caption's style, a pair of colours) reads the others
// from `values`. `value` is what to show: a picture's decoded form where the store keeps bytes.
void show_property(ControlView view, int property, const Value& value, const PropertyStore& values);
void show_property(WindowView& view, int property, const PropertyStore& values);

// Shows every property of a control or window just made, each setter once.
void show_all(ControlView view, const PropertyStore& values);
void show_all(WindowView& view, const PropertyStore& values);

// The current value of a kind property that the user changes directly (an edit box's text);
// nothing for the others.
std::optional<Value> live_value(ControlView view, int property);

// What a window and an edit field are made with, where the toolkit fixes it at creation.
WindowFrame window_frame(const PropertyStore& values);
EditBoxShape edit_box_shape(const ElementDecl& element);

// The kind properties that the route names, in order, whether a control shows them or not.
std::vector<int> routed_properties(Kind kind);

}  // namespace cp
