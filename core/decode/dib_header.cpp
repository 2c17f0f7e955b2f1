#include <algorithm>

#include "dib.h"

namespace cp::decode::dib {

namespace {

constexpr std::uint32_t kCoreHeader = 12;  // OS/2 1.x: 16-bit sizes, 3-byte colour entries
constexpr std::uint32_t kOs2Header = 64;   // OS/2 2.x: compression 3 and 4 mean Huffman, RLE24
constexpr std::uint32_t kV2Header = 52;    // the first with the colour masks inside the header
constexpr std::uint32_t kV3Header = 56;    // the first with the alpha mask inside the header

bool known_header_size(std::uint32_t size) {
  // 16 is the shortest OS/2 2.x header; 40 the common one; 108 and 124 are V4 and V5.
  for (std::uint32_t known :
       {kCoreHeader, 16u, 40u, kV2Header, kV3Header, kOs2Header, 108u, 124u}) {
    if (size == known) return true;
  }
  return false;
}

struct Fields {
  std::int64_t width = 0, height = 0;
  std::uint16_t planes = 0, bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
  Masks masks;
};

// The fields at their offsets in the header; those beyond its size stay 0.
Fields read_fields(Reader& reader, std::size_t start, std::uint32_t size) {
  Fields f;
  if (size == kCoreHeader) {
    f.width = reader.u16le();
    f.height = reader.u16le();
    f.planes = reader.u16le();
    f.bits = reader.u16le();
    return f;
  }
  f.width = reader.i32le();
  f.height = reader.i32le();
  f.planes = reader.u16le();
  f.bits = reader.u16le();
  if (size >= 20) f.compression = reader.u32le();
  if (size >= 36) {
    reader.seek(start + 32);
    f.colours_used = reader.u32le();
  }
  if (size >= kV2Header && size != kOs2Header) {
    reader.seek(start + 40);
    f.masks.red = reader.u32le();
    f.masks.green = reader.u32le();
    f.masks.blue = reader.u32le();
    if (size >= kV3Header) f.masks.alpha = reader.u32le();
  }
  return f;
}

std::variant<Coding, Error> coding_of(std::uint32_t compression, std::uint32_t header_size) {
  switch (compression) {
    case 0:
      return Coding::Rgb;
    case 1:
      return Coding::Rle8;
    case 2:
      return Coding::Rle4;
    case 3:  // BI_BITFIELDS, but Huffman 1D in an OS/2 2.x header
      if (header_size == kOs2Header) return Error::Unsupported;
      return Coding::BitFields;
    case 4:  // BI_JPEG, or RLE24 in an OS/2 2.x header
    case 5:  // BI_PNG
      return Error::Unsupported;
    case 6:
      return Coding::BitFields;  // BI_ALPHABITFIELDS
    default:
      return Error::Corrupt;
  }
}

std::optional<Error> check_bits(Coding coding, int bits) {
  switch (coding) {
    case Coding::Rle8:
      return bits == 8 ? std::nullopt : std::optional(Error::Corrupt);
    case Coding::Rle4:
      return bits == 4 ? std::nullopt : std::optional(Error::Corrupt);
    case Coding::BitFields:
      return bits == 16 || bits == 32 ? std::nullopt : std::optional(Error::Unsupported);
    case Coding::Rgb:
      // 2 bits is a Windows CE depth; 64 bits (HDR) is a depth we do not read.
      if (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
          bits == 32) {
        return std::nullopt;
      }
      return bits == 64 ? Error::Unsupported : Error::Corrupt;
  }
  return Error::Corrupt;
}

// Bit fields after a header too short to hold them: red, green, blue, and alpha too for
// BI_ALPHABITFIELDS.
void read_trailing_masks(Reader& reader, const Info& info, std::uint32_t compression, Masks& m) {
  if (info.header_size < kV2Header || info.header_size == kOs2Header) {
    m.red = reader.u32le();
    m.green = reader.u32le();
    m.blue = reader.u32le();
  }
  if (compression == 6 && (info.header_size < kV3Header || info.header_size == kOs2Header)) {
    m.alpha = reader.u32le();
  }
}

Masks default_masks(int bits) {
  // Without bit fields only the colours count: the spare bit of a 16-bit pixel and the fourth
  // byte of a 32-bit one are ignored, so such a picture is opaque.
  if (bits == 16) return {0x7C00, 0x03E0, 0x001F, 0};
  return {0xFF0000, 0xFF00, 0xFF, 0};
}

}  // namespace

std::variant<Info, Error> read_info(Reader& reader) {
  const std::size_t start = reader.position();
  Info info;
  info.header_size = reader.u32le();
  if (reader.overrun()) return Error::Truncated;
  if (!known_header_size(info.header_size)) return Error::Corrupt;
  Fields f = read_fields(reader, start, info.header_size);
  reader.seek(start + info.header_size);
  if (reader.overrun()) return Error::Truncated;
  if (f.planes != 1) return Error::Corrupt;

  const auto coding = coding_of(f.compression, info.header_size);
  if (const auto* error = std::get_if<Error>(&coding)) return *error;
  info.coding = std::get<Coding>(coding);
  info.bits = f.bits;
  if (const auto error = check_bits(info.coding, info.bits)) return *error;

  info.width = f.width;
  info.top_down = f.height < 0;
  info.height = f.height < 0 ? -f.height : f.height;
  if (info.width <= 0 || info.height == 0) return Error::Corrupt;
  info.colours_used = f.colours_used;

  if (info.coding == Coding::BitFields) {
    read_trailing_masks(reader, info, f.compression, f.masks);
    if (reader.overrun()) return Error::Truncated;
    info.masks = f.masks;
  } else {
    info.masks = default_masks(info.bits);
  }
  return info;
}

std::uint64_t palette_entries(const Info& info) {
  if (info.colours_used != 0) return info.colours_used;
  return info.bits <= 8 ? std::uint64_t{1} << info.bits : 0;
}

unsigned palette_entry_size(const Info& info) { return info.header_size == kCoreHeader ? 3 : 4; }

std::variant<std::monostate, Error> read_palette(Reader& reader, Info& info,
                                                 std::uint64_t entries) {
  const unsigned entry_size = palette_entry_size(info);
  const std::uint64_t kept = std::min<std::uint64_t>(entries, 256);
  info.palette.resize(static_cast<std::size_t>(kept));
  for (Rgba& colour : info.palette) {
    colour.b = reader.u8();
    colour.g = reader.u8();
    colour.r = reader.u8();
    if (entry_size == 4) reader.u8();  // reserved: palette colours are opaque
  }
  reader.skip((entries - kept) * entry_size);
  if (reader.overrun()) return Error::Truncated;
  return std::monostate{};
}

std::uint64_t row_stride(std::int64_t width, int bits) {
  return (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
}

}  // namespace cp::decode::dib
