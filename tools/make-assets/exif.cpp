/*
 * Builds an Exif APP1 payload: a little-endian TIFF structure of four IFDs (IFD0, the Exif IFD, a
 * preview SubIFD and IFD1), followed by the thumbnail and preview JPEGs as blobs. Helper
 * constructors make the entries; those that point to another IFD or a blob carry a Target and an
 * index and get their offset only when serialise lays everything out. serialise first derives
 * every offset from the sizes and then writes the bytes in one pass, so ifd_size and the writing
 * loop must stay in step. Each IFD's entries are supplied already in ascending tag order.
 */
#include "exif.h"

#include <stdexcept>

namespace make_assets {
namespace {

// TIFF field type codes as written into each entry.
enum Type : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7 };

// Where an entry's value comes from: its own bytes, or the offset of a later part of the
// structure, known only once everything has been laid out.
enum class Target { None, Ifd, Blob };

// count is the number of values of the type, not bytes (an ASCII entry counts its NUL); index
// selects from the IFD list or the blob list, according to target.
struct Entry {
  std::uint16_t tag;
  Type type;
  std::uint32_t count;
  Bytes value;  // little-endian; stored in the entry when 4 bytes or fewer
  Target target = Target::None;
  std::size_t index = 0;
};

struct Ifd {
  std::vector<Entry> entries;  // ascending tags
  int next = -1;               // index of the IFD that follows in the chain, -1 for none
};

// Low byte first, size bytes: le(0x0102, 2) gives 02 01.
Bytes le(std::uint32_t value, int size) {
  Bytes out;
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return out;
}

Entry short_entry(std::uint16_t tag, std::uint16_t value) { return {tag, kShort, 1, le(value, 2)}; }
Entry long_entry(std::uint16_t tag, std::uint32_t value) { return {tag, kLong, 1, le(value, 4)}; }
// The zero value is only a placeholder; serialise writes the real offset.
Entry link(std::uint16_t tag, Target target, std::size_t index) {
  return {tag, kLong, 1, le(0, 4), target, index};
}
// Eight bytes (numerator, then denominator), so a rational is always stored outside the entry.
Entry rational_entry(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator) {
  Bytes value = le(numerator, 4);
  const Bytes low = le(denominator, 4);
  value.insert(value.end(), low.begin(), low.end());
  return {tag, kRational, 1, value};
}
Entry ascii_entry(std::uint16_t tag, const std::string& text) {
  // The terminating NUL is included in both the bytes and the count.
  Bytes value(text.begin(), text.end());
  value.push_back(0);
  return {tag, kAscii, static_cast<std::uint32_t>(value.size()), value};
}

// 2 bytes of entry count, 12 per entry and 4 for the next-IFD offset, plus every out-of-line value
// padded to even length. For the resolution IFD: 2 + 36 + 4 + 8 + 8 = 58.
std::size_t ifd_size(const Ifd& ifd) {
  std::size_t size = 2 + 12 * ifd.entries.size() + 4;
  for (const Entry& entry : ifd.entries) {
    if (entry.value.size() > 4) size += entry.value.size() + entry.value.size() % 2;
  }
  return size;
}

// Lays out the IFDs one after the other behind the 8-byte header, then the blobs.
Bytes serialise(const std::vector<Ifd>& ifds, const std::vector<Bytes>& blobs) {
  std::vector<std::uint32_t> ifd_at, blob_at;
  // Offsets count from the TIFF header, which is where they start in the file, not from the "Exif"
  // identifier.
  std::size_t at = 8;
  for (const Ifd& ifd : ifds) {
    ifd_at.push_back(static_cast<std::uint32_t>(at));
    at += ifd_size(ifd);
  }
  for (const Bytes& blob : blobs) {
    blob_at.push_back(static_cast<std::uint32_t>(at));
    at += blob.size();
  }

  // "II" marks little-endian, 42 is the TIFF magic, and 8 points to the first IFD, so IFD0 has to
  // be ifds[0].
  Bytes out = {'I', 'I', 42, 0, 8, 0, 0, 0};
  auto put = [&out](const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
  for (std::size_t i = 0; i < ifds.size(); ++i) {
    const Ifd& ifd = ifds[i];
    // Where this IFD's out-of-line values begin, right after its next-IFD offset.
    std::size_t overflow = ifd_at[i] + 2 + 12 * ifd.entries.size() + 4;
    Bytes extra;
    put(le(static_cast<std::uint32_t>(ifd.entries.size()), 2));
    for (const Entry& entry : ifd.entries) {
      put(le(entry.tag, 2));
      put(le(entry.type, 2));
      put(le(entry.count, 4));
      if (entry.target != Target::None) {
        put(le(entry.target == Target::Ifd ? ifd_at[entry.index] : blob_at[entry.index], 4));
      } else if (entry.value.size() <= 4) {
        // Short values are stored left-aligned in the 4-byte field and padded with zeros.
        Bytes value = entry.value;
        value.resize(4, 0);
        put(value);
      } else {
        put(le(static_cast<std::uint32_t>(overflow + extra.size()), 4));
        extra.insert(extra.end(), entry.value.begin(), entry.value.end());
        if (entry.value.size() % 2) extra.push_back(0);  // values start on word boundaries
      }
    }
    // Zero ends the chain.
    put(le(ifd.next < 0 ? 0 : ifd_at[static_cast<std::size_t>(ifd.next)], 4));
    put(extra);
  }
  // Blobs follow the last IFD back to back, matching the offsets computed for them.
  for (const Bytes& blob : blobs) put(blob);
  return out;
}

// XResolution and YResolution of 72/1, with ResolutionUnit 2 (inches).
std::vector<Entry> resolution() {
  return {rational_entry(0x011A, 72, 1), rational_entry(0x011B, 72, 1), short_entry(0x0128, 2)};
}

}  // namespace

Bytes exif_app1(const ExifPreviews& p) {
  // Indices into ifds and blobs; the blob order must match the list passed to serialise (thumbnail
  // first).
  enum { kIfd0, kExif, kPreview, kIfd1 };
  enum { kThumbnailBlob, kPreviewBlob };
  std::vector<Ifd> ifds(4);
  ifds[kIfd0].entries = resolution();
  // Pushed after the resolution tags, so IFD0 stays in ascending order: 0x011A, 0x011B, 0x0128,
  // 0x0131, 0x014A, 0x8769.
  ifds[kIfd0].entries.push_back(ascii_entry(0x0131, "captcha-prank make-assets"));
  ifds[kIfd0].entries.push_back(link(0x014A, Target::Ifd, kPreview));  // SubIFDs
  ifds[kIfd0].entries.push_back(link(0x8769, Target::Ifd, kExif));     // Exif IFD pointer
  // IFD1, with the thumbnail, is chained after IFD0.
  ifds[kIfd0].next = kIfd1;
  // ExifVersion as four undefined bytes, then ColorSpace and the pixel dimensions of the main
  // picture.
  ifds[kExif].entries = {{0x9000, kUndefined, 4, {'0', '2', '3', '2'}},
                         short_entry(0xA001, 1),  // sRGB
                         long_entry(0xA002, static_cast<std::uint32_t>(p.width)),
                         long_entry(0xA003, static_cast<std::uint32_t>(p.height))};
  ifds[kPreview].entries = {
      long_entry(0x00FE, 1),  // a reduced-resolution version of the main picture
      long_entry(0x0100, static_cast<std::uint32_t>(p.preview_width)),
      long_entry(0x0101, static_cast<std::uint32_t>(p.preview_height)),
      short_entry(0x0103, 6),  // JPEG
      link(0x0201, Target::Blob, kPreviewBlob),
      long_entry(0x0202, static_cast<std::uint32_t>(p.preview.size()))};
  // Compression 6 (JPEG), then resolution, then the thumbnail's offset and length, all in
  // ascending tag order.
  ifds[kIfd1].entries = {short_entry(0x0103, 6)};
  for (const Entry& entry : resolution()) ifds[kIfd1].entries.push_back(entry);
  ifds[kIfd1].entries.push_back(link(0x0201, Target::Blob, kThumbnailBlob));
  ifds[kIfd1].entries.push_back(long_entry(0x0202, static_cast<std::uint32_t>(p.thumbnail.size())));

  // The six-byte identifier that comes before the TIFF structure in the segment.
  Bytes app1 = {'E', 'x', 'i', 'f', 0, 0};
  const Bytes tiff = serialise(ifds, {p.thumbnail, p.preview});
  app1.insert(app1.end(), tiff.begin(), tiff.end());
  // A segment's 2-byte length field counts itself, so the payload may be at most 65535 − 2 = 65533
  // bytes.
  if (app1.size() > 65533) throw std::runtime_error("the Exif block does not fit one APP1 segment");
  return app1;
}

}  // namespace make_assets
