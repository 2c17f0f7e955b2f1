/*
 * Keeps one element's property values in a map keyed by number. The map starts from the kind's
 * starting values, and each declared value is stored through write.
 */
#include "core/model/property_store.h"

#include "core/model/properties.h"

namespace cp {

PropertyStore::PropertyStore(Kind kind, const std::vector<std::pair<int, Value>>& declared)
    : kind_(kind), values_(starting_values(kind)) {
  for (const auto& [number, value] : declared) write(number, value);
}

Value PropertyStore::read(int property) const {
  const auto stored = values_.find(property);
  return stored == values_.end() ? Value() : stored->second;
}

const Value* PropertyStore::write(int property, Value value) {
  // Numbers below kFirstKindProperty skip the kind lookup and the range limit.
  if (property < kFirstKindProperty) return &(values_[property] = std::move(value));
  const PropertySpec* spec = find_property(kind_, property);
  // A number that the kind lacks is dropped, including a declared one.
  if (!spec) return nullptr;
  return &(values_[property] = limited(*spec, std::move(value)));
}

}  // namespace cp
