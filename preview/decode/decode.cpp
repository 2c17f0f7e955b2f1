/*
 * recognise reports Format::Unknown for any bytes, decode reports Empty for no bytes and
 * NotRecognised otherwise, and over_background returns the picture as given.
 */
#include "decode.h"

namespace cp::decode {

Format recognise(Bytes bytes) {
  if (bytes.size() < 8) return Format::Unknown;
  return Format::Unknown;
}

Result decode(Bytes bytes, bool /*animate*/) {
  if (bytes.empty()) return Error::Empty;
  return Error::NotRecognised;
}

Picture over_background(const Picture& picture, std::uint32_t /*background_rgb*/) {
  return picture;
}

}  // namespace cp::decode
