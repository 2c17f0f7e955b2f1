#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/model/kind.h"
#include "core/model/value.h"

namespace cp {

// The property values of one element: every kind property from its start, the declared ones
// over it, each write limited by the property's range. Reads and writes copy the value.
class PropertyStore {
 public:
  PropertyStore(Kind kind, const std::vector<std::pair<int, Value>>& declared);

  Kind kind() const { return kind_; }

  // The stored value; an integer 0 for a property that was never stored.
  Value read(int property) const;

  // Stores a kind property limited to its range, or a common property (tag, mouse cursor) as
  // given; the value as stored, or nothing for a property that the kind does not have.
  const Value* write(int property, Value value);

  const std::map<int, Value>& values() const { return values_; }

 private:
  Kind kind_;
  std::map<int, Value> values_;
};

}  // namespace cp
