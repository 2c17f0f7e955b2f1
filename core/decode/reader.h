#pragma once

#include <cstddef>
#include <cstdint>

#include "picture.h"

namespace cp::decode {

// The one way decoders read their input. A read past the end gives zeros and marks the
// reader as overrun, so a parser can read a whole structure and check once at the end.
class Reader {
 public:
  explicit Reader(Bytes bytes, std::size_t position = 0) : bytes_(bytes), position_(position) {}

  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return position_ < size() ? size() - position_ : 0; }
  bool overrun() const { return overrun_; }

  void seek(std::size_t position) {
    if (position > size()) overrun_ = true;
    position_ = position;
  }
  void skip(std::size_t count) { seek(count > remaining() ? size() + 1 : position_ + count); }

  std::uint8_t u8() {
    if (position_ >= size()) {
      overrun_ = true;
      return 0;
    }
    return bytes_[position_++];
  }
  std::uint16_t u16le() {
    const unsigned low = u8();
    return static_cast<std::uint16_t>(low | (unsigned{u8()} << 8));
  }
  std::uint32_t u32le() {
    const std::uint32_t low = u16le();
    return low | (std::uint32_t{u16le()} << 16);
  }
  std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }
  std::uint16_t u16be() {
    const unsigned high = u8();
    return static_cast<std::uint16_t>((high << 8) | u8());
  }
  std::uint32_t u32be() {
    const std::uint32_t high = u16be();
    return (high << 16) | u16be();
  }

  // The next count bytes, or an empty span (and overrun) when fewer remain.
  Bytes take(std::size_t count) {
    if (count > remaining()) {
      overrun_ = true;
      position_ = size();
      return {};
    }
    const Bytes part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
  }

 private:
  Bytes bytes_;
  std::size_t position_;
  bool overrun_ = false;
};

}  // namespace cp::decode
