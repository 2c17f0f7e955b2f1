/*
 * Implements the asset tests' picture readers on top of libpng, libjpeg and a hand-written walk
 * over JPEG segments. Because libpng and libjpeg report errors by longjmp, each run of library
 * calls sits in a small helper that holds the setjmp and no objects with destructors, while the
 * public function creates and destroys the library structures on every path. jpeg_frames and
 * exif_tiff walk segments the same way, from just after SOI up to the start-of-scan marker.
 * exif_previews goes from the APP1 block's TIFF structure through TiffReader to the offsets of the
 * embedded JPEGs.
 */
#include "picture_files.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace asset_test {
namespace {

struct PngInput {
  Bytes file;
  std::size_t at = 0;
};

// The libpng read callback copies the next `length` bytes and advances `at`; a read past the end
// raises png_error, which longjmps back to the setjmp in fill_png_header.
void read_png_bytes(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (input->at + length > input->file.size()) png_error(png, "read past the end");
  std::memcpy(out, input->file.data() + input->at, length);
  input->at += length;
}

// libpng reports errors by longjmp; nothing with a destructor lives in this function.
bool fill_png_header(png_structp png, png_infop info, PngInput* input, PngHeader* header) {
  // setjmp returns nonzero only when libpng's error handler jumps back here.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, input, read_png_bytes);
  png_read_info(png, info);
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  header->bit_depth = png_get_bit_depth(png, info);
  header->colour_type = png_get_color_type(png, info);
  return true;
}

// No bounds check: callers test with `fits` or a size check first. For the bytes 12 34, big-endian
// gives 0x1234 and little-endian gives 0x3412.
std::uint32_t read_u16(Bytes bytes, std::size_t at, bool big_endian) {
  return big_endian ? (bytes[at] << 8) | bytes[at + 1] : bytes[at] | (bytes[at + 1] << 8);
}

std::uint32_t read_u32(Bytes bytes, std::size_t at, bool big_endian) {
  const std::uint32_t high = read_u16(bytes, at, big_endian);
  const std::uint32_t low = read_u16(bytes, at + 2, big_endian);
  // In little-endian order the first 16-bit half is the low one.
  return big_endian ? (high << 16) | low : high | (low << 16);
}

// The APP1 payload after "Exif\0\0": the TIFF structure, or an empty span.
Bytes exif_tiff(Bytes file) {
  // Starts after the 2-byte SOI. Each segment is FF, a marker byte and a big-endian length that
  // counts itself, so the next segment starts 2 + length further on. The walk stops at SOS (0xDA)
  // or at a byte that is not FF.
  std::size_t at = 2;
  while (at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != 0xDA) {
    const std::size_t length = (file[at + 2] << 8) | file[at + 3];
    // A length of at least 8 covers the 2 length bytes and the 6 identifier bytes, so the payload
    // starts at at + 10 and runs length − 8 bytes.
    if (file[at + 1] == 0xE1 && length >= 8 && at + 2 + length <= file.size() &&
        std::memcmp(&file[at + 4], "Exif\0\0", 6) == 0) {
      return file.subspan(at + 10, length - 8);
    }
    at += 2 + length;
  }
  return {};
}

// Offsets inside IFDs count from the start of `tiff`.
struct TiffReader {
  Bytes tiff;
  bool big_endian = false;

  bool fits(std::size_t at, std::size_t size) const { return at + size <= tiff.size(); }

  // The value of a LONG or SHORT entry of the IFD at `ifd`, when it has the tag.
  std::optional<std::uint32_t> tag(std::uint32_t ifd, std::uint16_t wanted) const {
    if (!fits(ifd, 2)) return std::nullopt;
    const std::uint32_t count = read_u16(tiff, ifd, big_endian);
    // An IFD is a 2-byte entry count followed by 12-byte entries (tag, type, count, value). The
    // loop stops at the first entry that does not fit, and the first matching entry wins.
    for (std::uint32_t i = 0; i < count && fits(ifd + 2 + 12 * i, 12); ++i) {
      const std::size_t entry = ifd + 2 + 12 * i;
      if (read_u16(tiff, entry, big_endian) != wanted) continue;
      // Type 3 is SHORT, read from the first two bytes of the value field; any other type is read
      // as a LONG.
      const bool is_short = read_u16(tiff, entry + 2, big_endian) == 3;
      return is_short ? read_u16(tiff, entry + 8, big_endian)
                      : read_u32(tiff, entry + 8, big_endian);
    }
    return std::nullopt;
  }

  std::uint32_t next_ifd(std::uint32_t ifd) const {
    if (!fits(ifd, 2)) return 0;
    // The next-IFD offset follows the last entry. 0 means there is none, and it is also returned
    // when the offset would lie out of bounds.
    const std::size_t at = ifd + 2 + 12 * std::size_t{read_u16(tiff, ifd, big_endian)};
    return fits(at, 4) ? read_u32(tiff, at, big_endian) : 0;
  }

  std::optional<Bytes> jpeg_of(std::uint32_t ifd) const {
    // 0x0201 and 0x0202 are the Exif JPEGInterchangeFormat offset and length tags.
    const auto offset = tag(ifd, 0x0201), length = tag(ifd, 0x0202);
    if (!offset || !length || !fits(*offset, *length)) return std::nullopt;
    return tiff.subspan(*offset, *length);
  }
};

// `manager` comes first, so the jpeg_error_mgr pointer that libjpeg holds can be cast back to
// JpegErrors in jump_out.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void jump_out(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// libjpeg reports errors through jump_out; nothing with a destructor lives in this function.
bool run_jpeg_decode(jpeg_decompress_struct* jpeg, JpegErrors* errors, Bytes file,
                     std::uint8_t* row) {
  if (setjmp(errors->jump)) return false;
  jpeg_mem_src(jpeg, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(jpeg, TRUE);
  jpeg_start_decompress(jpeg);
  // `row` holds 8192 × 4 bytes, so wider output is refused before any scanline is read. A
  // 1024-pixel RGB row needs 3072 bytes.
  if (jpeg->output_width * jpeg->output_components > 8192 * 4) return false;
  while (jpeg->output_scanline < jpeg->output_height) jpeg_read_scanlines(jpeg, &row, 1);
  jpeg_finish_decompress(jpeg);
  // emit_message counts corrupt-data warnings, and any warning counts as a failure.
  return errors->manager.num_warnings == 0;
}

}  // namespace

std::optional<PngHeader> read_png_header(Bytes file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngInput input{file};
  PngHeader header;
  // Text chunks are read only when the header was read.
  const bool read = fill_png_header(png, info, &input, &header);
  if (read) {
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) header.texts.emplace_back(texts[i].key, texts[i].text);
  }
  // Destroyed on both paths before the result is chosen.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return std::nullopt;
  return header;
}

std::optional<Rgba> decode_png(Bytes file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  // Set after begin_read, so the simplified API converts the picture to 8-bit RGBA in the buffer
  // sized by PNG_IMAGE_SIZE.
  image.format = PNG_FORMAT_RGBA;
  Rgba rgba{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, rgba.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return rgba;
}

std::vector<JpegFrame> jpeg_frames(Bytes file) {
  std::vector<JpegFrame> frames;
  if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return frames;
  std::size_t at = 2;
  while (at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != 0xDA) {
    const std::uint8_t marker = file[at + 1];
    const std::size_t length = (file[at + 2] << 8) | file[at + 3];
    // C4 (DHT), C8 and CC (DAC) fall inside C0–CF but are not frame headers.
    const bool start_of_frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (start_of_frame && at + 10 <= file.size()) {
      // The SOF payload is length (2), precision (1), height (2), width (2) and components (1), so
      // the width sits at at + 7 and the height at at + 5.
      frames.push_back({marker, (file[at + 7] << 8) | file[at + 8],
                        (file[at + 5] << 8) | file[at + 6], file[at + 9]});
    }
    at += 2 + length;
  }
  return frames;
}

bool jpeg_decodes(Bytes file) {
  jpeg_decompress_struct jpeg{};
  JpegErrors errors{};
  jpeg.err = jpeg_std_error(&errors.manager);
  // error_exit would otherwise end the process, so errors jump back into run_jpeg_decode instead.
  errors.manager.error_exit = jump_out;
  errors.manager.emit_message = [](j_common_ptr info, int level) {
    if (level < 0) ++info->err->num_warnings;  // corrupt data is a warning to libjpeg
  };
  jpeg_create_decompress(&jpeg);
  std::vector<std::uint8_t> row(8192 * 4);
  const bool decoded = run_jpeg_decode(&jpeg, &errors, file, row.data());
  // Runs whether the decode finished or jumped out.
  jpeg_destroy_decompress(&jpeg);
  return decoded;
}

std::vector<Bytes> exif_previews(Bytes file) {
  std::vector<Bytes> previews;
  const Bytes tiff = exif_tiff(file);
  // Fewer than 8 bytes cannot hold the byte order, magic number and IFD0 offset.
  if (tiff.size() < 8) return previews;
  // "MM" means big-endian, and anything else is read as little-endian.
  const TiffReader reader{tiff, tiff[0] == 'M'};
  const std::uint32_t ifd0 = read_u32(tiff, 4, reader.big_endian);
  // The value of the SubIFDs tag (0x014A) is taken as the offset of one SubIFD, so its preview
  // comes first and IFD1's thumbnail second.
  if (const auto sub_ifd = reader.tag(ifd0, 0x014A)) {
    if (const auto preview = reader.jpeg_of(*sub_ifd)) previews.push_back(*preview);
  }
  if (const std::uint32_t ifd1 = reader.next_ifd(ifd0)) {
    if (const auto thumbnail = reader.jpeg_of(ifd1)) previews.push_back(*thumbnail);
  }
  return previews;
}

}  // namespace asset_test
