// JPEG through libjpeg's decompression interface, with the library's default settings but for
// DCT scaling where the picture is shown much smaller than its size.
//
// libjpeg reports a fatal error by calling an error exit that must not return. Ours longjmps
// back to run_step(), the one function here with a setjmp. The steps it runs keep no object with
// a destructor alive, so the jump skips no clean-up; everything that owns memory lives in
// decode_jpeg(), above the jump.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers
#include <new>
#include <utility>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "formats.h"
#include "reduction.h"

namespace cp::decode {
namespace {

// A sequential picture has a scan per component at most; progressive encoders write about ten.
// Each scan is a pass over the whole coefficient buffer, so thousands of tiny scans would keep
// the decoder busy for minutes: past this many, the picture is refused.
constexpr int kMaxScans = 500;

struct ErrorManager {
  jpeg_error_mgr library;  // first member: libjpeg hands it back as the whole manager
  std::jmp_buf escape;
  bool input_ended = false;     // the data ran out, and libjpeg carried on with an end marker
  bool too_many_scans = false;  // kMaxScans was passed
};

struct Session {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  Bytes input;
  ShownWithin shown;
  std::uint8_t* rgba = nullptr;  // output_width * output_height * 4 bytes, owned by the caller
  JSAMPLE* row = nullptr;        // one scan line of output_components samples, owned by the caller

  ~Session() { jpeg_destroy_decompress(&info); }  // harmless when creation never happened
};

ErrorManager& errors_of(j_common_ptr info) { return *reinterpret_cast<ErrorManager*>(info->err); }

[[noreturn]] void escape_to_run_step(j_common_ptr info) { std::longjmp(errors_of(info).escape, 1); }

// Warnings (corrupt data skipped, data ending early) never stop decoding and are not printed.
// Premature end is the one that matters: libjpeg supplies an end-of-image marker and returns
// what was decoded up to there, which is what we show.
void note_warning(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) errors_of(info).input_ended = true;
}

void limit_scans(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= kMaxScans) return;
  errors_of(info).too_many_scans = true;
  escape_to_run_step(info);
}

// The only setjmp. Returns false when libjpeg gave up inside the step.
bool run_step(Session& session, void (*step)(Session&)) {
  if (setjmp(session.errors.escape) != 0) return false;
  step(session);
  return true;
}

void read_header(Session& session) {
  jpeg_create_decompress(&session.info);
  session.info.progress = &session.progress;
  jpeg_mem_src(&session.info, session.input.data(),
               static_cast<unsigned long>(session.input.size()));
  jpeg_read_header(&session.info, TRUE);
  // libjpeg-turbo writes colour pictures straight as RGBA, so no row needs converting after.
  if (session.info.out_color_space == JCS_RGB) session.info.out_color_space = JCS_EXT_RGBA;
  session.info.scale_num = 1;
  session.info.scale_denom =
      jpeg_scale_denominator(static_cast<int>(session.info.image_width),
                             static_cast<int>(session.info.image_height), session.shown);
  jpeg_calc_output_dimensions(&session.info);
}

void grey_to_rgba(const JSAMPLE* in, std::uint8_t* out, unsigned width) {
  for (unsigned x = 0; x < width; ++x, out += 4) {
    out[0] = out[1] = out[2] = in[x];
    out[3] = 255;
  }
}

// a * b / 255, rounded to the nearest integer.
std::uint8_t scale(unsigned a, unsigned b) {
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// Files written with Adobe's APP14 marker store CMYK inverted (0 is full ink), so R = C * K / 255;
// without it the samples are plain ink amounts, so R = (255 - C) * (255 - K) / 255. A YCCK
// file always has the marker and reaches us as inverted CMYK.
void cmyk_to_rgba(const JSAMPLE* in, std::uint8_t* out, unsigned width, bool inverted) {
  const unsigned flip = inverted ? 0 : 255;
  for (unsigned x = 0; x < width; ++x, in += 4, out += 4) {
    const unsigned k = in[3] ^ flip;
    out[0] = scale(in[0] ^ flip, k);
    out[1] = scale(in[1] ^ flip, k);
    out[2] = scale(in[2] ^ flip, k);
    out[3] = 255;
  }
}

// Grey and CMYK rows; colour ones come as RGBA already.
void convert_row(const Session& session, std::uint8_t* out) {
  const jpeg_decompress_struct& info = session.info;
  if (info.out_color_space == JCS_GRAYSCALE)
    return grey_to_rgba(session.row, out, info.output_width);
  cmyk_to_rgba(session.row, out, info.output_width, info.saw_Adobe_marker);
}

void read_rgba(Session& session) {
  jpeg_decompress_struct& info = session.info;
  const std::size_t row_bytes = std::size_t{info.output_width} * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[] = {session.rgba + info.output_scanline * row_bytes};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) ERREXIT(&info, JERR_TOO_LITTLE_DATA);
  }
}

void read_pixels(Session& session) {
  jpeg_decompress_struct& info = session.info;
  jpeg_start_decompress(&info);
  if (info.out_color_space == JCS_EXT_RGBA) return read_rgba(session);
  const std::size_t row_bytes = std::size_t{info.output_width} * 4;
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    JSAMPROW rows[] = {session.row};
    // With all the data in memory libjpeg never suspends, so it delivers a line every call.
    if (jpeg_read_scanlines(&info, rows, 1) != 1) ERREXIT(&info, JERR_TOO_LITTLE_DATA);
    convert_row(session, session.rgba + y * row_bytes);
  }
}

bool supported_output(const jpeg_decompress_struct& info) {
  switch (info.out_color_space) {
    case JCS_GRAYSCALE:
      return info.output_components == 1;
    case JCS_EXT_RGBA:
      return info.output_components == 4;
    case JCS_CMYK:
      return info.output_components == 4;
    default:
      return false;
  }
}

Error error_of(const ErrorManager& errors) {
  if (errors.too_many_scans) return Error::Unsupported;
  switch (errors.library.msg_code) {
    case JERR_BAD_PRECISION:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_NOTIMPL:
      return Error::Unsupported;
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
      return Error::TooLarge;
    case JERR_OUT_OF_MEMORY:
      return Error::OutOfMemory;
    default:
      return errors.input_ended ? Error::Truncated : Error::Corrupt;
  }
}

}  // namespace

// An inverse DCT of fewer coefficients gives about the average of the pixels it replaces: the
// picture comes smaller for nearly nothing, as far as the shown size allows (reduction.h).
int jpeg_scale_denominator(int width, int height, ShownWithin shown) {
  const std::int64_t most = most_reduction(width, height, shown);
  for (int denominator = 8; denominator > 1; denominator /= 2) {
    if (denominator <= most) return denominator;
  }
  return 1;
}

Result decode_jpeg(Bytes bytes) { return decode_jpeg_within(bytes, {}); }

Result decode_jpeg_within(Bytes bytes, ShownWithin shown) {
  if (bytes.empty()) return Error::Empty;
  Session session;
  session.input = bytes;
  session.shown = shown;
  session.info.err = jpeg_std_error(&session.errors.library);
  session.errors.library.error_exit = escape_to_run_step;
  session.errors.library.emit_message = note_warning;
  session.progress.progress_monitor = limit_scans;
  if (!run_step(session, read_header)) return error_of(session.errors);

  const jpeg_decompress_struct& info = session.info;
  if (!supported_output(info)) return Error::Unsupported;
  // Checked before jpeg_start_decompress, which already allocates for the whole picture (a
  // progressive one's coefficients at its own size, however small it is decoded).
  if (std::uint64_t{info.image_width} * info.image_height > kMaxPixels) return Error::TooLarge;

  Picture picture;
  std::vector<JSAMPLE> row;
  try {
    picture.rgba.resize(std::size_t{info.output_width} * info.output_height * 4);
    row.resize(std::size_t{info.output_width} * info.output_components);
  } catch (const std::bad_alloc&) {
    return Error::OutOfMemory;
  }
  session.rgba = picture.rgba.data();
  session.row = row.data();
  if (!run_step(session, read_pixels)) return error_of(session.errors);

  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  Decoded decoded{Format::Jpeg, std::move(picture), nullptr};
  decoded.reducible = true;
  decoded.reduction = static_cast<int>(info.scale_denom);
  if (info.scale_denom > 1) {
    decoded.own_width = static_cast<int>(info.image_width);
    decoded.own_height = static_cast<int>(info.image_height);
  }
  return decoded;
}

}  // namespace cp::decode
