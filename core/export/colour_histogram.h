#pragma once

// How often each distinct colour occurs: an open-addressing hash table from colour to count,
// which stays small for the few thousand colours of a changed rectangle and grows for a
// photograph's hundreds of thousands.

#include <cstdint>
#include <vector>

#include "core/export/colour.h"

namespace cp::exporting {

class ColourHistogram {
 public:
  struct Entry {
    Rgb colour;
    std::uint32_t count;
  };

  ColourHistogram();

  void add(Rgb colour, std::uint32_t count = 1);
  void clear();  // keeps the table it has grown to

  std::size_t size() const { return size_; }
  bool contains(Rgb colour) const;
  std::uint64_t total() const { return total_; }

  // The distinct colours with their counts, in no particular order.
  std::vector<Entry> entries() const;

 private:
  static constexpr Rgb kEmpty = 0xFFFFFFFF;  // no colour is that: colours have 24 bits

  std::size_t slot_of(Rgb colour) const;
  void grow();
  void resize(std::size_t slots);  // a power of two, emptied

  std::vector<Rgb> colours_;
  std::vector<std::uint32_t> counts_;
  int shift_ = 0;  // the hash's top bits index the slots
  std::size_t size_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace cp::exporting
