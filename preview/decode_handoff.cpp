/*
 * Keeps one decoded result in a function-local static; each offer replaces it, and a matching
 * claim takes it and leaves the store empty.
 */
#include "preview/decode_handoff.h"

#include <string>

namespace cp {
namespace {

struct Offer {
  std::string bytes;
  bool animate = false;
  std::optional<decode::Result> result;
};

Offer& offer() {
  static Offer kept;
  return kept;
}

}  // namespace

void offer_decoded(std::string_view bytes, bool animate, decode::Result result) {
  offer() = {std::string(bytes), animate, std::move(result)};
}

std::optional<decode::Result> claim_decoded(std::string_view bytes, bool animate) {
  Offer& kept = offer();
  // The bytes are compared in full, so a result never goes to different bytes or to a different
  // animation setting.
  if (!kept.result || kept.animate != animate || kept.bytes != bytes) return std::nullopt;
  std::optional<decode::Result> result = std::move(kept.result);
  kept = {};
  return result;
}

}  // namespace cp
