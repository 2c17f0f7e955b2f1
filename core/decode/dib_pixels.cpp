#include <bit>

#include "dib.h"
#include "dib_rows.h"
#include "rows.h"

namespace cp::decode::dib {

namespace {

// One colour channel of a 16- or 32-bit pixel, scaled from its mask's width to 0..255 with
// rounding, so that a full channel gives 255 whatever its width (31 of 5 bits is 255, not 248).
class Channel {
 public:
  Channel(std::uint32_t mask, std::uint8_t absent)
      : mask_(mask),
        shift_(mask == 0 ? 0 : std::countr_zero(mask)),
        max_(mask >> shift_),
        absent_(absent) {}

  std::uint8_t operator()(std::uint32_t pixel) const {
    if (max_ == 0) return absent_;
    const std::uint64_t value = (pixel & mask_) >> shift_;
    return static_cast<std::uint8_t>((value * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint64_t max_;  // the mask moved down to bit 0; masks with gaps scale all the same
  std::uint8_t absent_;
};

struct Channels {
  explicit Channels(const Masks& m)
      : red(m.red, 0), green(m.green, 0), blue(m.blue, 0), alpha(m.alpha, 255) {}
  Rgba operator()(std::uint32_t pixel) const {
    return {red(pixel), green(pixel), blue(pixel), alpha(pixel)};
  }
  Channel red, green, blue, alpha;
};

void put(std::uint8_t* out, std::int64_t x, Rgba colour) {
  std::uint8_t* p = out + x * 4;
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = colour.a;
}

// Palette indices from the most significant bits of each byte downwards.
void indexed_row(const Info& info, const std::uint8_t* row, std::uint8_t* out) {
  const int bits = info.bits;
  const unsigned mask = (1u << bits) - 1;
  for (std::int64_t x = 0; x < info.width; ++x) {
    const std::int64_t bit = x * bits;
    const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
    // An index past the table has no colour of its own: it shows black.
    put(out, x, index < info.palette.size() ? info.palette[index] : kBlack);
  }
}

std::uint32_t stored_pixel(const std::uint8_t* row, std::int64_t x, bool wide) {
  const std::uint8_t* p = row + x * (wide ? 4 : 2);
  std::uint32_t pixel = p[0] | (std::uint32_t{p[1]} << 8);
  if (wide) pixel |= (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  return pixel;
}

void masked_row(const Info& info, const Channels& channels, const std::uint8_t* row,
                std::uint8_t* out) {
  const bool wide = info.bits == 32;
  for (std::int64_t x = 0; x < info.width; ++x) put(out, x, channels(stored_pixel(row, x, wide)));
}

// The layouts whose rows convert as a whole; any other goes pixel by pixel through Channels.
// 32-bit pixels qualify by their masks, so that icons (whose fourth byte is alpha) and
// bit-field files with byte-aligned channels take the same route as plain ones.
enum class Layout { PerPixel, Bgr, Bgrx, Bgra };

Layout layout_of(const Info& info) {
  if (info.bits == 24) return Layout::Bgr;
  const Masks& m = info.masks;
  if (info.bits != 32 || m.red != 0xFF0000 || m.green != 0xFF00 || m.blue != 0xFF) {
    return Layout::PerPixel;
  }
  if (m.alpha == 0) return Layout::Bgrx;
  return m.alpha == 0xFF000000 ? Layout::Bgra : Layout::PerPixel;
}

void convert_row(const Info& info, Layout layout, const Channels& channels, const std::uint8_t* in,
                 std::uint8_t* out) {
  const auto width = static_cast<std::size_t>(info.width);
  switch (layout) {
    case Layout::Bgr:
      return bgr_row_to_rgba(in, out, width);
    case Layout::Bgrx:
    case Layout::Bgra:
      return bgrx_row_to_rgba(in, out, width, layout == Layout::Bgra);
    case Layout::PerPixel:
      if (info.bits <= 8) return indexed_row(info, in, out);
      return masked_row(info, channels, in, out);
  }
}

std::uint64_t stride_of(const Info& info) { return row_stride(info.width, info.bits); }

}  // namespace

std::optional<Error> check_uncompressed(const Info& info, Bytes pixels) {
  if (const auto error = check_size(info.width, info.height)) return *error;
  const std::uint64_t stride = stride_of(info);
  const std::uint64_t row_bytes =
      (static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.bits) + 7) / 8;
  // The last row's padding may be missing: no pixel lies in it.
  if (pixels.size() < stride * static_cast<std::uint64_t>(info.height - 1) + row_bytes) {
    return Error::Truncated;
  }
  return std::nullopt;
}

bool any_alpha_stored(const Info& info, Bytes pixels) {
  if (info.masks.alpha == 0 || info.bits < 16) return false;
  const Channel alpha(info.masks.alpha, 255);
  const bool wide = info.bits == 32;
  const std::uint64_t stride = stride_of(info);
  for (std::int64_t i = 0; i < info.height; ++i) {
    const std::uint8_t* row = pixels.data() + static_cast<std::uint64_t>(i) * stride;
    for (std::int64_t x = 0; x < info.width; ++x) {
      if (alpha(stored_pixel(row, x, wide)) != 0) return true;
    }
  }
  return false;
}

// Every byte of every row is written.
void read_pixel_rows(const Info& info, Bytes pixels, PictureRows& rows) {
  const Layout layout = layout_of(info);
  const Channels channels(info.masks);
  const std::uint64_t stride = stride_of(info);
  for (std::int64_t i = 0; i < info.height; ++i) {
    const std::int64_t y = picture_row(info, i);
    convert_row(info, layout, channels, pixels.data() + static_cast<std::uint64_t>(i) * stride,
                rows.row(y));
    rows.done(y);
  }
}

std::variant<Picture, Error> read_pixels(const Info& info, Bytes pixels) {
  if (const auto error = check_uncompressed(info, pixels)) return *error;
  PictureRows rows(info.width, info.height, 1);
  read_pixel_rows(info, pixels, rows);
  Picture picture = rows.take();
  picture.has_alpha = info.masks.alpha != 0 && picture.has_alpha;
  return picture;
}

}  // namespace cp::decode::dib
