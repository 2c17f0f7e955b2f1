#include "gif_stream.h"

#include <algorithm>
#include <cstring>

#include "reader.h"

namespace cp::decode {

namespace {

constexpr std::size_t kHeaderSize = 6;          // "GIF87a" or "GIF89a" (section 17)
constexpr std::size_t kScreenSize = 7;          // logical screen descriptor (section 18)
constexpr std::uint8_t kImageSeparator = 0x2C;  // section 20
constexpr std::uint8_t kExtension = 0x21;       // sections 23 to 26
constexpr std::uint8_t kGraphicControl = 0xF9;  // section 23
constexpr std::uint8_t kPlainText = 0x01;       // section 25
constexpr std::uint8_t kHasColourTable = 0x80;  // sections 18 and 20
constexpr std::uint8_t kInterlaced = 0x40;      // section 20

bool has_signature(Bytes bytes) {
  return std::memcmp(bytes.data(), "GIF87a", kHeaderSize) == 0 ||
         std::memcmp(bytes.data(), "GIF89a", kHeaderSize) == 0;
}

bool too_many_pixels(int width, int height) {
  return std::uint64_t(width) * std::uint64_t(height) > kMaxPixels;
}

int table_entries(std::uint8_t packed) { return 2 << (packed & 7); }

// Skips data sub-blocks and their block terminator (sections 15 and 16), adding up their
// sizes; false when the data ends first. Every round consumes a byte, so this ends on any input.
bool skip_sub_blocks(Reader& in, std::size_t* data_size = nullptr) {
  for (;;) {
    const std::uint8_t size = in.u8();
    if (in.overrun()) return false;
    if (size == 0) return true;
    if (data_size) *data_size += std::min<std::size_t>(size, in.remaining());
    in.skip(size);
  }
}

// What a graphic control extension says about the next image (section 23).
struct Control {
  int delay = 0;
  GifDisposal disposal = GifDisposal::None;
  int transparent_index = -1;
};

Control read_control(Reader& in) {
  Reader block(in.take(in.u8()));
  const std::uint8_t packed = block.u8();
  Control control;
  control.delay = block.u16le();
  const std::uint8_t index = block.u8();
  if (block.overrun()) return {};  // too short a block: no control at all
  // Disposal methods 4 to 7 are undefined; like most decoders we leave such an image in place.
  const int disposal = (packed >> 2) & 7;
  if (disposal <= 3) control.disposal = static_cast<GifDisposal>(disposal);
  if (packed & 1) control.transparent_index = index;
  return control;
}

enum class Step { More, Last, TooLarge };

Step read_image(Reader& in, const GifImage& global, const Control& control, GifStream& stream) {
  GifImage image = global;
  image.rect.left = in.u16le();
  image.rect.top = in.u16le();
  image.rect.width = in.u16le();
  image.rect.height = in.u16le();
  const std::uint8_t packed = in.u8();
  if (too_many_pixels(image.rect.width, image.rect.height)) return Step::TooLarge;
  image.interlaced = packed & kInterlaced;
  if (packed & kHasColourTable) {
    image.palette_offset = in.position();
    image.palette_size = table_entries(packed);
    in.skip(std::size_t(3) * image.palette_size);
  }
  image.data_offset = in.position();
  in.u8();                              // LZW minimum code size
  if (in.overrun()) return Step::Last;  // a descriptor cut short has no data to draw
  image.delay = control.delay;
  image.disposal = control.disposal;
  image.transparent_index = control.transparent_index;
  // Data cut short still draws as far as it goes; nothing can follow it.
  const bool complete = skip_sub_blocks(in, &image.data_size);
  stream.images.push_back(image);
  return complete ? Step::More : Step::Last;
}

// Every block after the logical screen and its colour table, up to the end of the stream.
std::variant<GifStream, Error> read_blocks(Reader& in, GifStream stream, const GifImage& global) {
  Control control;
  for (;;) {
    const std::uint8_t introducer = in.u8();
    if (in.overrun()) return stream;
    if (introducer == kImageSeparator) {
      const Step step = read_image(in, global, control, stream);
      if (step == Step::TooLarge) return Error::TooLarge;
      if (step == Step::Last) return stream;
      control = {};  // a control applies to the one image after it only (section 23)
    } else if (introducer == kExtension) {
      const std::uint8_t label = in.u8();
      if (label == kGraphicControl) control = read_control(in);
      // Plain text is a graphic rendering block too, and takes the control before it.
      if (label == kPlainText) control = {};
      // Comment, application, plain-text and unknown extensions share the sub-block layout,
      // so an unknown label is skipped like the others instead of ending the stream.
      if (!skip_sub_blocks(in)) return stream;
    } else {
      // The trailer (section 27), a zero byte or anything else where a block belongs: the
      // stream ends here, and an animation starts again at its first image.
      return stream;
    }
  }
}

}  // namespace

std::variant<GifStream, Error> read_gif_stream(Bytes bytes) {
  if (bytes.size() < kHeaderSize || !has_signature(bytes)) return Error::NotRecognised;
  if (bytes.size() <= kHeaderSize + kScreenSize) return Error::Truncated;
  Reader in(bytes, kHeaderSize);
  GifStream stream;
  stream.width = in.u16le();
  stream.height = in.u16le();
  const std::uint8_t packed = in.u8();
  in.skip(2);  // background colour index, pixel aspect ratio: the box has its own background
  if (stream.width == 0 || stream.height == 0) return Error::Corrupt;
  if (too_many_pixels(stream.width, stream.height)) return Error::TooLarge;

  GifImage global;
  if (packed & kHasColourTable) {
    global.palette_offset = in.position();
    global.palette_size = table_entries(packed);
    in.skip(std::size_t(3) * global.palette_size);
    if (in.overrun() || in.remaining() == 0) return Error::Truncated;
  }
  return read_blocks(in, std::move(stream), global);
}

}  // namespace cp::decode
