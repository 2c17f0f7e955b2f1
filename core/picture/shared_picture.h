#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/decode/decode.h"
#include "core/picture/known_preparation.h"

namespace cp {

// An animation composes every image into a picture of its logical screen's size and prepares it
// anew for each image: beyond 4096 x 4096 pixels a GIF is shown still.
inline constexpr std::uint64_t kMaxAnimatedPixels = std::uint64_t{1} << 24;

// Picture bytes that another instance of the decoders keeps instead of this one (the page's
// decoding worker keeps a large file where it reads and decodes it): known here by this handle,
// whose keeper is told when the last picture made of them goes. Only whoever keeps them decodes
// them.
class HeldBytes {
 public:
  virtual ~HeldBytes() = default;
};

// A picture file's bytes and, once decoded, what they decode to. Both are immutable and shared,
// never copied, between whoever holds the picture: the action that read the file, the property
// store and the picture box. The empty picture has no bytes.
class SharedPicture {
 public:
  SharedPicture() = default;
  explicit SharedPicture(std::vector<std::uint8_t> bytes);
  explicit SharedPicture(std::string_view bytes);

  // A picture file's bytes with the pixels they decode to, which the caller has already: the
  // bytes of pasted pixels, encoded so that the picture can be kept and decoded again.
  static SharedPicture decoded_as(std::vector<std::uint8_t> bytes, decode::Decoded decoded);

  // Bytes that outlive every picture made of them, such as the embedded default pictures.
  static SharedPicture borrowed(std::span<const std::uint8_t> bytes);

  // Bytes kept elsewhere: this picture has none of its own to decode.
  static SharedPicture held_elsewhere(std::shared_ptr<const HeldBytes> held);
  const HeldBytes* held() const { return held_.get(); }

  // The same picture with what preparing it gives in some looks, known before the program ran
  // (data that outlives every picture): a box in one of those looks decodes nothing.
  SharedPicture with_known(std::span<const KnownPreparation> known) const;
  std::span<const KnownPreparation> known() const { return known_; }

  decode::Bytes bytes() const { return bytes_; }
  std::string text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
  bool empty() const { return bytes_.empty() && !held_; }

  // What the bytes decode to (animations included); nothing until decoded.
  const decode::Result* decoded() const { return decoded_.get(); }
  const decode::Error* error() const;

  // The same picture with its bytes decoded now, on the calling thread; already decoded bytes
  // are not decoded again. A GIF whose logical screen is larger than kMaxAnimatedPixels is
  // decoded as a still picture of its first image. Never throws: running short of memory (or
  // of anything else) while decoding gives decode::Error::OutOfMemory. Decoded for a display
  // (`shown`), the pixels may be smaller than the picture: for that display alone. Bytes held
  // elsewhere give decode::Error::Unsupported: no decoder here has them.
  SharedPicture decode(bool animate = true, decode::ShownWithin shown = {}) const;

  // The same bytes with what they were decoded to elsewhere (another instance of the decoders).
  SharedPicture with_result(decode::Result result) const;

  // The same bytes without what they decode to: for whoever keeps a picture for long and does
  // not draw it, so that a full-size decoded picture lives only as long as it is needed.
  SharedPicture bytes_only() const;

  // The same bytes: two pictures made of one file read, or of one embedded file; bytes held
  // elsewhere are the same only as themselves.
  bool same_bytes(const SharedPicture& other) const;
  bool operator==(const SharedPicture& other) const { return same_bytes(other); }

 private:
  std::shared_ptr<const void> owner_;  // keeps bytes_ alive; none for borrowed bytes
  std::span<const std::uint8_t> bytes_;
  std::shared_ptr<const HeldBytes> held_;
  std::shared_ptr<const decode::Result> decoded_;
  std::span<const KnownPreparation> known_;
};

}  // namespace cp
