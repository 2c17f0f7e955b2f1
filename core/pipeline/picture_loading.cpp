/*
 * Takes a PictureSource to a LoadedPicture. Pixels are encoded as PNG; a source with no file name
 * gives its own bytes; otherwise the file is read through the platform under the picture file
 * rules and decoded once for what it is shown within. Each failure becomes a refusal, and the
 * public entry points turn any exception into an out-of-memory refusal. shown_in_box derives the
 * display area from a box's properties.
 */
#include "core/pipeline/picture_loading.h"

#include <algorithm>

#include "core/decode/rows.h"
#include "core/model/control_views.h"
#include "core/model/picture_rules.h"
#include "core/model/properties.h"
#include "core/picture/png_encoder.h"
#include "core/pipeline/box_rendering.h"

namespace cp {
namespace {

// Fields in order: no picture, the refusal, its reason.
LoadedPicture refused(LoadedPicture::Refusal refusal, std::string_view reason) {
  return {{}, refusal, std::string(reason)};
}

void announce(const StepWatch& entering, Step step) {
  if (entering) entering(step);
}

FileContent read_source(Platform& platform, const PictureSource& source,
                        const StepWatch& entering) {
  // No file name: the source's own bytes with no error, and no Read step is announced.
  if (source.file_name.empty()) return {source.bytes, {}};
  announce(entering, Step::Read);
  return platform.read_file_under(source.file_name, picture_file_rules());
}

// Pixels need no decoding: they are kept as PNG bytes, with what those decode to for the
// display, which the pixels give without decoding them.
LoadedPicture encoded_pixels(const decode::Picture& pixels, decode::ShownWithin shown,
                             const StepWatch& entering) {
  announce(entering, Step::Encode);
  std::vector<std::uint8_t> png = encode_png_rgba(pixels);
  // An empty encoding is taken for running short of memory.
  if (png.empty()) {
    return refused(LoadedPicture::Refusal::Unusable, decode::message(decode::Error::OutOfMemory));
  }
  // What the display shows is shrunk from the pixels themselves, so the PNG is never decoded here.
  return {SharedPicture::decoded_as(std::move(png),
                                    decode::shrunk_for(pixels, decode::Format::Png, shown)),
          LoadedPicture::Refusal::None,
          {}};
}

LoadedPicture decode_file(FileContent file, decode::ShownWithin shown, const StepWatch& entering) {
  if (!file.error.empty()) return refused(LoadedPicture::Refusal::Unreadable, file.error);
  // Empty bytes with no error are refused as running short of memory.
  if (file.bytes.empty()) {
    return refused(LoadedPicture::Refusal::Unreadable, decode::message(decode::Error::OutOfMemory));
  }
  announce(entering, Step::Decode);
  // Decoded with animation on, so an animated picture keeps its animation.
  SharedPicture picture = SharedPicture(std::move(file.bytes)).decode(true, shown);
  if (const decode::Error* error = picture.error()) {
    return refused(LoadedPicture::Refusal::Unusable, decode::message(*error));
  }
  return {std::move(picture), LoadedPicture::Refusal::None, {}};
}

LoadedPicture read_and_decode(Platform& platform, const PictureSource& source,
                              const StepWatch& entering) {
  if (source.pixels) return encoded_pixels(*source.pixels, source.shown, entering);
  return decode_file(read_source(platform, source, entering), source.shown, entering);
}

// Running short of memory anywhere on the road is a refusal; even that may find none left.
template <typename Load>
LoadedPicture refusing_when_short(Load load) noexcept {
  try {
    return load();
  } catch (...) {
    try {
      return refused(LoadedPicture::Refusal::Unreadable,
                     decode::message(decode::Error::OutOfMemory));
    } catch (...) {
      // When even building that refusal throws, a default LoadedPicture is given.
      return {};
    }
  }
}

}  // namespace

LoadedPicture read_and_decode_picture(Platform& platform, const PictureSource& source,
                                      const StepWatch& entering) noexcept {
  return refusing_when_short([&] { return read_and_decode(platform, source, entering); });
}

LoadedPicture decode_picture_file(FileContent file, decode::ShownWithin shown,
                                  const StepWatch& entering) noexcept {
  return refusing_when_short([&] { return decode_file(std::move(file), shown, entering); });
}

decode::ShownWithin shown_in_box(const PropertyReader& read) {
  namespace p = prop::picture_box;
  // Example: a 100 x 60 box whose border style gives a frame of 2 has a client area of 96 x 56; a
  // frame wider than half the size gives 0, not a negative size.
  const int frame = border_width(as_int(read(p::kBorderStyle)));
  const Look look{.mode = static_cast<DisplayMode>(as_int(read(p::kDisplayMode))),
                  .width = std::max(as_int(read(common::kWidth)) - 2 * frame, 0),
                  .height = std::max(as_int(read(common::kHeight)) - 2 * frame, 0)};
  // Ratio 1, as an export draws it.
  return shown_within(look, 1);
}

}  // namespace cp
