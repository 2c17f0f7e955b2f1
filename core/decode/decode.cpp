/*
 * Recognises a file's format from its first bytes alone and sends it to that format's decoder,
 * turning an allocation failure into an error result. decode runs recognise, then dispatch, and
 * stamps the recognised format on the result; decoded_alike tells whether a picture already
 * decoded for one display size would come out the same for another.
 */
#include "decode.h"

#include <new>

#include "formats.h"
#include "rows.h"

namespace cp::decode {

namespace {

unsigned word(Bytes bytes, std::size_t index) {
  return bytes[index * 2] | (unsigned{bytes[index * 2 + 1]} << 8);
}

// Icon and cursor headers start with a zero reserved word, then the type (1 or 2), then a count of
// at least one image.
bool is_icon_type(Bytes bytes, unsigned type) {
  return word(bytes, 0) == 0 && word(bytes, 1) == type && word(bytes, 2) > 0;
}

bool is_gif(Bytes bytes) {
  return bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F' && bytes[3] == '8' &&
         (bytes[4] == '7' || bytes[4] == '9') && bytes[5] == 'a';
}

// Manufacturer 0A, a version up to 5 and run-length encoding. The black-and-white test
// accepts every version, like the 256-colour one, not version 3 alone.
bool is_pcx(Bytes bytes, std::uint8_t bits_per_pixel) {
  return bytes[0] == 0x0A && bytes[1] <= 5 && bytes[2] == 1 && bytes[3] == bits_per_pixel;
}

Result dispatch(Format format, Bytes bytes, bool animate, ShownWithin shown) {
  switch (format) {
    case Format::Bmp:
      return decode_bmp_within(bytes, shown);
    case Format::Jpeg:
      return decode_jpeg_within(bytes, shown);
    case Format::Png:
      return decode_png_within(bytes, shown);
    case Format::Icon:
    case Format::Cursor:
      // Icons and cursors are decoded whole, so animate and shown play no part.
      return decode_icon(bytes);
    case Format::Gif:
      return decode_gif_within(bytes, animate, shown);
    case Format::Pcx256:
    case Format::PcxMono:
      return decode_pcx_within(bytes, shown);
    case Format::Unknown:
      break;
  }
  return Error::NotRecognised;
}

}  // namespace

// The tests run in this order and the first match decides; the file name plays no part.
Format recognise(Bytes bytes) {
  // Eight bytes cover every index the tests below read, the highest being bytes[5].
  if (bytes.size() < 8) return Format::Unknown;
  if (bytes[0] == 'B' && bytes[1] == 'M') return Format::Bmp;
  if (bytes[0] == 0xFF && bytes[1] == 0xD8) return Format::Jpeg;
  if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return Format::Png;
  if (is_icon_type(bytes, 1)) return Format::Icon;
  if (is_icon_type(bytes, 2)) return Format::Cursor;
  if (is_gif(bytes)) return Format::Gif;
  if (is_pcx(bytes, 8)) return Format::Pcx256;
  if (is_pcx(bytes, 1)) return Format::PcxMono;
  return Format::Unknown;
}

Result decode(Bytes bytes, bool animate, ShownWithin shown) {
  if (bytes.empty()) return Error::Empty;
  const Format format = recognise(bytes);
  if (format == Format::Unknown) return Error::NotRecognised;
  try {
    Result result = dispatch(format, bytes, animate, shown);
    // One decoder serves two formats in places (Icon and Cursor, both PCX kinds), so the
    // recognised format is written over whatever the decoder set.
    if (auto* decoded = std::get_if<Decoded>(&result)) decoded->format = format;
    return result;
  } catch (const std::bad_alloc&) {
    return Error::OutOfMemory;
  }
}

bool decoded_alike(const Decoded& decoded, ShownWithin shown) {
  // A picture that cannot be reduced comes out the same whatever shown is.
  if (!decoded.reducible) return true;
  const int width = decoded.own_width > 0 ? decoded.own_width : decoded.still.width;
  const int height = decoded.own_height > 0 ? decoded.own_height : decoded.still.height;
  // JPEG reduces by its scale denominator and other formats by row_reduction, each compared with
  // the reduction recorded when the picture was decoded.
  const int reduction = decoded.format == Format::Jpeg
                            ? jpeg_scale_denominator(width, height, shown)
                            : row_reduction(width, height, shown);
  return reduction == decoded.reduction;
}

}  // namespace cp::decode
