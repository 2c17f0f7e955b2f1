#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cp {

// A block that crosses between the page's module and its decoding worker: 32-bit fields and runs
// of bytes, in the order both sides write and read them (the same machine, the same order).
class BlockWriter {
 public:
  void field(std::int32_t value) {
    bytes(std::span(reinterpret_cast<const std::uint8_t*>(&value), 4));
  }
  void bytes(std::span<const std::uint8_t> run) {
    block_.insert(block_.end(), run.begin(), run.end());
  }
  // A text: its length, then its bytes.
  void text(std::string_view value) {
    field(static_cast<std::int32_t>(value.size()));
    bytes(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
  }
  std::vector<std::uint8_t> take() { return std::move(block_); }

 private:
  std::vector<std::uint8_t> block_;
};

// Reads what a BlockWriter wrote; past the end, every read fails and stays failed.
class BlockReader {
 public:
  explicit BlockReader(std::span<const std::uint8_t> block) : block_(block) {}

  std::int32_t field() {
    std::int32_t value = 0;
    if (const auto run = bytes(4); run.size() == 4) std::memcpy(&value, run.data(), 4);
    return value;
  }
  std::span<const std::uint8_t> bytes(std::size_t count) {
    if (failed_ || count > block_.size() - at_) {
      failed_ = true;
      return {};
    }
    const auto run = block_.subspan(at_, count);
    at_ += count;
    return run;
  }
  std::string text() {
    const std::int32_t length = field();
    if (length < 0) failed_ = true;
    const auto run = bytes(failed_ ? 0 : static_cast<std::size_t>(length));
    return {reinterpret_cast<const char*>(run.data()), run.size()};
  }
  std::span<const std::uint8_t> rest() { return bytes(block_.size() - at_); }
  // Everything read was there.
  bool good() const { return !failed_; }

 private:
  std::span<const std::uint8_t> block_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace cp
