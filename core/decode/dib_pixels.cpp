#include <bit>

#include "dib.h"
#include "dib_rows.h"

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

// Palette indices from the most significant bits of each byte downwards.
void indexed_row(const Info& info, const std::uint8_t* row, Picture& picture, std::int64_t y) {
  const int bits = info.bits;
  const unsigned mask = (1u << bits) - 1;
  for (std::int64_t x = 0; x < info.width; ++x) {
    const std::int64_t bit = x * bits;
    const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & mask;
    // An index past the table has no colour of its own: it shows black.
    put_pixel(picture, x, y, index < info.palette.size() ? info.palette[index] : kBlack);
  }
}

void masked_row(const Info& info, const Channels& channels, const std::uint8_t* row,
                Picture& picture, std::int64_t y) {
  const bool wide = info.bits == 32;
  for (std::int64_t x = 0; x < info.width; ++x) {
    std::uint32_t pixel = row[0] | (std::uint32_t{row[1]} << 8);
    if (wide) pixel |= (std::uint32_t{row[2]} << 16) | (std::uint32_t{row[3]} << 24);
    row += wide ? 4 : 2;
    put_pixel(picture, x, y, channels(pixel));
  }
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

// Every byte of the picture is written, so it needs no opaque black beforehand.
Picture read_whole_rows(const Info& info, Bytes pixels, std::uint64_t stride, Layout layout) {
  Picture picture = sized_picture(info.width, info.height);
  const auto width = static_cast<std::size_t>(info.width);
  for (std::int64_t i = 0; i < info.height; ++i) {
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(i) * stride;
    std::uint8_t* out =
        picture.rgba.data() + static_cast<std::size_t>(picture_row(info, i)) * width * 4;
    if (layout == Layout::Bgr) {
      bgr_row_to_rgba(in, out, width);
    } else {
      bgrx_row_to_rgba(in, out, width, layout == Layout::Bgra);
    }
  }
  return picture;
}

Picture read_each_pixel(const Info& info, Bytes pixels, std::uint64_t stride) {
  Picture picture = blank_picture(info.width, info.height);
  const Channels channels(info.masks);
  for (std::int64_t i = 0; i < info.height; ++i) {
    const std::uint8_t* row = pixels.data() + static_cast<std::uint64_t>(i) * stride;
    const std::int64_t y = picture_row(info, i);
    if (info.bits <= 8) {
      indexed_row(info, row, picture, y);
    } else {
      masked_row(info, channels, row, picture, y);
    }
  }
  return picture;
}

}  // namespace

std::variant<Picture, Error> read_pixels(const Info& info, Bytes pixels) {
  if (info.coding == Coding::Rle8 || info.coding == Coding::Rle4) {
    return read_rle_pixels(info, pixels);
  }
  if (const auto error = check_size(info.width, info.height)) return *error;
  const std::uint64_t stride = row_stride(info.width, info.bits);
  const std::uint64_t row_bytes =
      (static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.bits) + 7) / 8;
  // The last row's padding may be missing: no pixel lies in it.
  if (pixels.size() < stride * static_cast<std::uint64_t>(info.height - 1) + row_bytes) {
    return Error::Truncated;
  }
  const Layout layout = layout_of(info);
  Picture picture = layout == Layout::PerPixel ? read_each_pixel(info, pixels, stride)
                                               : read_whole_rows(info, pixels, stride, layout);
  picture.has_alpha = info.masks.alpha != 0 && any_translucent(picture);
  return picture;
}

}  // namespace cp::decode::dib
