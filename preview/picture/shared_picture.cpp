/*
 * Holds picture file bytes, either owned through a shared vector or borrowed, together with an
 * optional shared decode result. decode() fills that result into a copy, and error() reads a
 * failure from it.
 */
#include "preview/picture/shared_picture.h"

#include <algorithm>

namespace cp {

SharedPicture::SharedPicture(std::vector<std::uint8_t> bytes) {
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  // bytes_ views the vector held by owner_, so it stays valid as long as owner_ holds it.
  bytes_ = *owned;
  owner_ = std::move(owned);
}

SharedPicture::SharedPicture(std::string_view bytes)
    : SharedPicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {}

SharedPicture SharedPicture::borrowed(std::span<const std::uint8_t> bytes) {
  SharedPicture picture;
  // A borrowed picture has no owner: the caller keeps the bytes alive for as long as the picture
  // is used.
  picture.bytes_ = bytes;
  return picture;
}

const decode::Error* SharedPicture::error() const {
  return decoded_ ? std::get_if<decode::Error>(decoded_.get()) : nullptr;
}

SharedPicture SharedPicture::decode() const {
  // An already decoded picture is returned as it is; otherwise decoding runs with animation on and
  // the result goes into a copy, leaving this object undecoded.
  if (decoded_) return *this;
  SharedPicture decoded = *this;
  decoded.decoded_ = std::make_shared<const decode::Result>(decode::decode(bytes_, true));
  return decoded;
}

bool SharedPicture::same_bytes(const SharedPicture& other) const {
  // The same view of the same memory skips the byte-by-byte comparison.
  if (bytes_.data() == other.bytes_.data() && bytes_.size() == other.bytes_.size()) return true;
  return std::ranges::equal(bytes_, other.bytes_);
}

}  // namespace cp
