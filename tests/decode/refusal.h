#pragma once

// The check that the decoder tests share: bytes refused for the reason expected.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "core/decode/decode.h"

namespace cp::decode::testing {

struct Refusal {
  const char* name;
  std::vector<std::uint8_t> file;
  Error want;
};

inline void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

// The decoder under test: decode() itself, or one format's entry point.
using Decoder = std::function<Result(Bytes)>;

inline void expect_refused(
    const Refusal& row, const Decoder& decoder = [](Bytes bytes) { return decode(bytes); }) {
  const Result result = decoder(row.file);
  ASSERT_TRUE(std::holds_alternative<Error>(result)) << row.name << ": decoded";
  EXPECT_EQ(std::get<Error>(result), row.want)
      << row.name << ": got " << message(std::get<Error>(result)) << ", want " << message(row.want);
}

inline void expect_refusals(std::span<const Refusal> rows) {
  for (const Refusal& row : rows) expect_refused(row);
}

}  // namespace cp::decode::testing
