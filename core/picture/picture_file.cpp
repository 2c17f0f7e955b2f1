/*
 * Explains from a file's first bytes why it is no picture (empty or unrecognised), or gives an
 * empty string when a format matches.
 */
#include "core/picture/picture_file.h"

#include "core/decode/decode.h"

namespace cp {

std::string why_not_a_picture(std::span<const std::uint8_t> first_bytes) {
  if (first_bytes.empty()) return std::string(decode::message(decode::Error::Empty));
  if (decode::recognise(first_bytes) != decode::Format::Unknown) return {};
  return std::string(decode::message(decode::Error::NotRecognised));
}

}  // namespace cp
