#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/file_reading.h"

namespace cp::testing {

// A file held in memory as a front end's opened file, which can be told to be something else,
// to have another size than its bytes, to come in pieces or to fail at a place; it notes what
// it was asked, in order ("facts", "read N" for a read of room for N bytes).
class MemoryFile : public OpenedFile {
 public:
  explicit MemoryFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  FileKind kind = FileKind::Regular;
  std::optional<std::uint64_t> told_size;  // what facts() says; the bytes' own size when unset
  std::string facts_error;
  std::size_t piece = SIZE_MAX;         // the most that one read gives
  std::optional<std::size_t> fails_at;  // a read that would reach this offset fails
  std::vector<std::string> asked;

  FileFacts facts() override {
    asked.push_back("facts");
    if (!facts_error.empty()) return {.error = facts_error};
    return {.kind = kind, .size = told_size.value_or(bytes_.size())};
  }

  BytesRead read(std::span<std::uint8_t> into) override {
    asked.push_back("read " + std::to_string(into.size()));
    const std::size_t count = std::min({into.size(), piece, bytes_.size() - at_});
    if (fails_at && at_ + count >= *fails_at && count > 0) return {0, "读不下去了"};
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), count, into.begin());
    at_ += count;
    return {count, {}};
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace cp::testing
