#include <algorithm>
#include <array>
#include <vector>

#include "formats.h"
#include "raster.h"
#include "reader.h"
#include "rows.h"

namespace cp::decode {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteBlock = 769;  // the 0x0C marker, then 256 red, green, blue triples
constexpr std::uint8_t kPaletteMarker = 0x0C;
constexpr std::size_t kHeaderPalette = 16;  // offset of the 16-colour palette in the header
constexpr unsigned kMaxRunExpansion = 32;   // two bytes give at most 63 pixels

// The EGA colours, for a 16-colour file whose header palette was left empty.
constexpr std::array<Rgba, 16> kEgaPalette{{
    {0, 0, 0, 255},
    {0, 0, 170, 255},
    {0, 170, 0, 255},
    {0, 170, 170, 255},
    {170, 0, 0, 255},
    {170, 0, 170, 255},
    {170, 85, 0, 255},
    {170, 170, 170, 255},
    {85, 85, 85, 255},
    {85, 85, 255, 255},
    {85, 255, 85, 255},
    {85, 255, 255, 255},
    {255, 85, 85, 255},
    {255, 85, 255, 255},
    {255, 255, 85, 255},
    {255, 255, 255, 255},
}};

// The plane layouts we read: 1 bit with 1 plane (black and white) or 2 to 4 planes (an index
// into the header's 16 colours), 8 bits with 1 plane (256 colours) or 3 (red, green, blue).
enum class Layout { Mono, Planar, Indexed, TrueColour };

struct Header {
  std::uint8_t encoding = 0;
  std::uint8_t bits = 0;
  std::int64_t width = 0, height = 0;
  unsigned planes = 0;
  std::uint64_t bytes_per_line = 0;  // of each plane
  Bytes header_palette;
};

std::optional<Error> read_header(Bytes bytes, Header& h) {
  Reader reader(bytes);
  if (reader.u8() != 0x0A) return Error::Corrupt;
  reader.u8();  // version: recognition has judged it
  h.encoding = reader.u8();
  h.bits = reader.u8();
  const unsigned x_min = reader.u16le(), y_min = reader.u16le();
  const unsigned x_max = reader.u16le(), y_max = reader.u16le();
  reader.seek(65);
  h.planes = reader.u8();
  h.bytes_per_line = reader.u16le();
  h.header_palette = bytes.subspan(kHeaderPalette, 48);
  if (x_max < x_min || y_max < y_min) return Error::Corrupt;
  h.width = std::int64_t{x_max} - x_min + 1;
  h.height = std::int64_t{y_max} - y_min + 1;
  return std::nullopt;
}

std::variant<Layout, Error> layout_of(const Header& h) {
  if (h.encoding != 1) return Error::Unsupported;
  if (h.bits == 1 && h.planes == 1) return Layout::Mono;
  if (h.bits == 1 && h.planes >= 2 && h.planes <= 4) return Layout::Planar;
  if (h.bits == 8 && h.planes == 1) return Layout::Indexed;
  if (h.bits == 8 && h.planes == 3) return Layout::TrueColour;
  return Error::Unsupported;
}

std::array<Rgba, 256> triples(Bytes data, std::size_t count) {
  std::array<Rgba, 256> palette{};
  for (std::size_t i = 0; i < count; ++i) {
    palette[i] = {data[i * 3], data[i * 3 + 1], data[i * 3 + 2], 255};
  }
  return palette;
}

// 256-colour files keep their palette in the last 769 bytes. Without the marker there is no
// palette to be found; the indices are then shown as grey levels, the one reading that needs
// no guess at colours.
std::array<Rgba, 256> indexed_palette(Bytes bytes, bool has_block) {
  if (has_block) return triples(bytes.last(kPaletteBlock - 1), 256);
  std::array<Rgba, 256> grey{};
  for (unsigned i = 0; i < 256; ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    grey[i] = {level, level, level, 255};
  }
  return grey;
}

std::array<Rgba, 256> planar_palette(const Header& h) {
  if (std::all_of(h.header_palette.begin(), h.header_palette.end(),
                  [](std::uint8_t b) { return b == 0; })) {
    std::array<Rgba, 256> ega{};
    std::copy(kEgaPalette.begin(), kEgaPalette.end(), ega.begin());
    return ega;
  }
  return triples(h.header_palette, 16);
}

// One scan line: all planes of a row, run-length coded. A byte with its two top bits set
// repeats the next byte (its low six bits) times, so C0 is a run of none that still takes its
// value byte. A run that overruns the line is cut there; the rest of it is dropped rather
// than carried into the next line.
bool read_line(Reader& reader, std::vector<std::uint8_t>& line) {
  std::size_t filled = 0;
  while (filled < line.size()) {
    const std::uint8_t byte = reader.u8();
    if (byte < 0xC0) {
      line[filled++] = byte;
    } else {
      const std::size_t count = std::min<std::size_t>(byte & 0x3F, line.size() - filled);
      std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(filled), count, reader.u8());
      filled += count;
    }
    if (reader.overrun()) return false;
  }
  return true;
}

// One decoded scan line as RGBA pixels.
void put_line(const Header& h, Layout layout, const std::array<Rgba, 256>& palette,
              const std::vector<std::uint8_t>& line, std::uint8_t* out) {
  const std::uint64_t bpl = h.bytes_per_line;
  for (std::int64_t x = 0; x < h.width; ++x) {
    const auto bit = [&](unsigned plane) {
      return (line[plane * bpl + static_cast<std::uint64_t>(x) / 8] >> (7 - x % 8)) & 1u;
    };
    Rgba colour;
    switch (layout) {
      case Layout::Mono:
        colour = bit(0) ? Rgba{255, 255, 255, 255} : kBlack;
        break;
      case Layout::Planar: {
        unsigned index = 0;
        for (unsigned p = 0; p < h.planes; ++p) index |= bit(p) << p;
        colour = palette[index];
        break;
      }
      case Layout::Indexed:
        colour = palette[line[x]];
        break;
      case Layout::TrueColour:
        colour = {line[x], line[bpl + x], line[2 * bpl + x], 255};
        break;
    }
    out[0] = colour.r;
    out[1] = colour.g;
    out[2] = colour.b;
    out[3] = colour.a;
    out += 4;
  }
}

}  // namespace

Result decode_pcx(Bytes bytes) { return decode_pcx_within(bytes, {}); }

Result decode_pcx_within(Bytes bytes, ShownWithin shown) {
  if (bytes.size() <= kHeaderSize) return Error::Truncated;
  Header h;
  if (const auto error = read_header(bytes, h)) return *error;
  const auto layout = layout_of(h);
  if (const auto* error = std::get_if<Error>(&layout)) return *error;
  if (h.bytes_per_line * 8 < static_cast<std::uint64_t>(h.width) * h.bits) return Error::Corrupt;
  if (const auto error = check_size(h.width, h.height)) return *error;

  const bool indexed = std::get<Layout>(layout) == Layout::Indexed;
  const bool has_block = indexed && bytes.size() >= kHeaderSize + kPaletteBlock &&
                         bytes[bytes.size() - kPaletteBlock] == kPaletteMarker;
  const Bytes data =
      bytes.subspan(kHeaderSize, bytes.size() - kHeaderSize - (has_block ? kPaletteBlock : 0));
  std::vector<std::uint8_t> line(h.planes * h.bytes_per_line);
  // Too little data for the rows even at the densest runs: refuse before allocating.
  if (data.size() * kMaxRunExpansion < line.size() * static_cast<std::uint64_t>(h.height)) {
    return Error::Truncated;
  }
  const auto palette = indexed ? indexed_palette(bytes, has_block) : planar_palette(h);

  PictureRows rows(h.width, h.height, row_reduction(h.width, h.height, shown));
  Reader reader(data);
  for (std::int64_t y = 0; y < h.height; ++y) {
    if (!read_line(reader, line)) return Error::Truncated;
    put_line(h, std::get<Layout>(layout), palette, line, rows.row(y));
    rows.done(y);
  }
  return rows.take_decoded(h.bits == 8 ? Format::Pcx256 : Format::PcxMono);
}

}  // namespace cp::decode
