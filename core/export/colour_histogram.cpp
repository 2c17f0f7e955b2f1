/*
 * Counts colours in a linear-probing hash table whose size is a power of two. The top bits of a
 * multiplicative hash pick the first slot, and kEmpty marks a free one. add() doubles the table
 * before it would become more than half full and places every entry again, so probes stay short
 * and always reach a free slot.
 */
#include "core/export/colour_histogram.h"

#include <algorithm>
#include <bit>

namespace cp::exporting {

namespace {

constexpr std::size_t kInitialSlots = 1024;

}  // namespace

ColourHistogram::ColourHistogram() { resize(kInitialSlots); }

void ColourHistogram::resize(std::size_t slots) {
  colours_.assign(slots, kEmpty);
  counts_.assign(slots, 0);
  // For 1024 slots the shift is 54, which keeps the top 10 bits of the 64-bit product and so
  // indexes 0 to 1023.
  shift_ = 64 - std::countr_zero(slots);
}

// Multiplicative hashing spreads neighbouring colours, which photographs are full of.
std::size_t ColourHistogram::slot_of(Rgb colour) const {
  const std::size_t mask = colours_.size() - 1;
  std::size_t slot = (std::uint64_t{colour} * 0x9E3779B97F4A7C15u) >> shift_;
  while (colours_[slot] != colour && colours_[slot] != kEmpty) slot = (slot + 1) & mask;
  return slot;
}

void ColourHistogram::add(Rgb colour, std::uint32_t count) {
  std::size_t slot = slot_of(colour);
  if (colours_[slot] == kEmpty) {
    // With 1024 slots the 513th distinct colour makes the table grow; its slot is then looked up
    // again in the new table.
    if ((size_ + 1) * 2 > colours_.size()) {
      grow();
      slot = slot_of(colour);
    }
    colours_[slot] = colour;
    ++size_;
  }
  counts_[slot] += count;
  total_ += count;
}

bool ColourHistogram::contains(Rgb colour) const { return colours_[slot_of(colour)] == colour; }

void ColourHistogram::grow() {
  auto colours = std::move(colours_);
  auto counts = std::move(counts_);
  resize(colours.size() * 2);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (colours[i] == kEmpty) continue;
    const std::size_t slot = slot_of(colours[i]);
    colours_[slot] = colours[i];
    counts_[slot] = counts[i];
  }
}

void ColourHistogram::clear() {
  if (size_ == 0) return;
  std::fill(colours_.begin(), colours_.end(), kEmpty);
  std::fill(counts_.begin(), counts_.end(), 0);
  size_ = 0;
  total_ = 0;
}

std::vector<ColourHistogram::Entry> ColourHistogram::entries() const {
  std::vector<Entry> entries;
  entries.reserve(size_);
  for (std::size_t i = 0; i < colours_.size(); ++i)
    if (colours_[i] != kEmpty) entries.push_back({colours_[i], counts_[i]});
  return entries;
}

}  // namespace cp::exporting
