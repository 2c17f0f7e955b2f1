/*
 * Implements SharedPicture: the bytes sit in a span, kept alive by owner_ unless borrowed or held
 * elsewhere. Copies share the bytes and the decoded result through shared pointers. Each method
 * that returns a picture returns a modified copy, so existing holders keep what they had.
 */
#include "core/picture/shared_picture.h"

#include <algorithm>

namespace cp {
namespace {

// Made before it is needed: when memory runs out, there may be none left to say so.
const auto kOutOfMemory = std::make_shared<const decode::Result>(decode::Error::OutOfMemory);

// Reads the GIF logical screen size as little-endian 16-bit values at offsets 6 to 9. For example,
// bytes 00 10 00 10 give 4096 × 4096 = 2^24, which is not greater than the limit, so that GIF
// still animates.
bool too_large_to_animate(decode::Bytes bytes) {
  if (decode::recognise(bytes) != decode::Format::Gif || bytes.size() < 10) return false;
  const std::uint64_t width = bytes[6] | unsigned{bytes[7]} << 8;
  const std::uint64_t height = bytes[8] | unsigned{bytes[9]} << 8;
  return width * height > kMaxAnimatedPixels;
}

}  // namespace

SharedPicture::SharedPicture(std::vector<std::uint8_t> bytes) {
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  // The span points into the vector on the heap, and moving the shared_ptr next leaves it there,
  // so bytes_ stays valid.
  bytes_ = *owned;
  owner_ = std::move(owned);
}

SharedPicture::SharedPicture(std::string_view bytes)
    : SharedPicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {}

SharedPicture SharedPicture::decoded_as(std::vector<std::uint8_t> bytes, decode::Decoded decoded) {
  SharedPicture picture(std::move(bytes));
  picture.decoded_ = std::make_shared<const decode::Result>(std::move(decoded));
  return picture;
}

SharedPicture SharedPicture::borrowed(std::span<const std::uint8_t> bytes) {
  // There is no owner_, so the caller must keep the bytes alive as long as any copy exists.
  SharedPicture picture;
  picture.bytes_ = bytes;
  return picture;
}

SharedPicture SharedPicture::held_elsewhere(std::shared_ptr<const HeldBytes> held) {
  SharedPicture picture;
  picture.held_ = std::move(held);
  return picture;
}

SharedPicture SharedPicture::with_known(std::span<const KnownPreparation> known) const {
  SharedPicture picture = *this;
  picture.known_ = known;
  return picture;
}

const decode::Error* SharedPicture::error() const {
  return decoded_ ? std::get_if<decode::Error>(decoded_.get()) : nullptr;
}

SharedPicture SharedPicture::decode(bool animate, decode::ShownWithin shown) const {
  // Already decoded: the copy shares the existing result, whatever animate or shown ask for.
  if (decoded_) return *this;
  SharedPicture decoded = *this;
  if (held_) {
    decoded.decoded_ = std::make_shared<const decode::Result>(decode::Error::Unsupported);
    return decoded;
  }
  try {
    animate = animate && !too_large_to_animate(bytes_);
    decoded.decoded_ =
        std::make_shared<const decode::Result>(decode::decode(bytes_, animate, shown));
  } catch (...) {  // what a decoder can throw comes from running short: memory, threads
    // This error result is shared and made in advance, so reporting it allocates nothing.
    decoded.decoded_ = kOutOfMemory;
  }
  return decoded;
}

SharedPicture SharedPicture::with_result(decode::Result result) const {
  SharedPicture decoded = *this;
  decoded.decoded_ = std::make_shared<const decode::Result>(std::move(result));
  return decoded;
}

SharedPicture SharedPicture::bytes_only() const {
  SharedPicture bytes = *this;
  bytes.decoded_.reset();
  return bytes;
}

bool SharedPicture::same_bytes(const SharedPicture& other) const {
  // Held bytes compare by handle identity alone, never by content.
  if (held_ || other.held_) return held_ == other.held_;
  if (bytes_.data() == other.bytes_.data() && bytes_.size() == other.bytes_.size()) return true;
  // Otherwise the contents are compared; two pictures without bytes are equal.
  return std::equal(bytes_.begin(), bytes_.end(), other.bytes_.begin(), other.bytes_.end());
}

}  // namespace cp
