// PNG through libpng's sequential reading interface. libpng 1.6.39's simplified reading loses
// earlier interlace passes when it reduces 16-bit samples to 8 bits (it reuses one row buffer
// across the passes), so those pictures are read here, with the transforms that the simplified
// reading sets up for 8-bit RGBA output: what comes out matches the same picture uninterlaced.
//
// libpng reports a fatal error by calling an error function that must not return. Ours longjmps
// back to run_step(), the one function here with a setjmp. The steps it runs keep no object with
// a destructor alive, so the jump skips no clean-up; everything that owns memory lives in
// read_png_sequentially(), above the jump.

#include "png_sequential.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>

#include "raster.h"
#include "reader.h"
#include "rows.h"

namespace cp::decode {
namespace {

struct MessageMapping {
  std::string_view fragment;
  Error error;
};

// Fragments of libpng's error texts; the first one found decides, so "Row has too many bytes to
// allocate in memory" is too large rather than out of memory. Anything else is corrupt data.
constexpr std::array kMessageMappings = {
    MessageMapping{"beyond end of data", Error::Truncated},
    MessageMapping{"Not enough", Error::Truncated},  // image data, compressed data
    MessageMapping{"Truncated", Error::Truncated},
    MessageMapping{"unexpected end", Error::Truncated},
    MessageMapping{"exceeds", Error::TooLarge},  // user limit, application limits
    MessageMapping{"too large", Error::TooLarge},
    MessageMapping{"too many bytes", Error::TooLarge},
    MessageMapping{"memory", Error::OutOfMemory},  // "Out of memory", "Insufficient memory ..."
    MessageMapping{"Memory", Error::OutOfMemory},
};

constexpr std::size_t kMessageSize = 64;  // as long as the simplified interface keeps them

struct Session {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::jmp_buf escape;
  std::array<char, kMessageSize> message{};  // libpng's error text, cut short if longer
  Reader input;
  PictureRows* rows = nullptr;  // owned by the caller
  int passes = 1;               // 7 for an interlaced picture

  explicit Session(Bytes bytes) : input(bytes) {}
  ~Session() { png_destroy_read_struct(&png, &info, nullptr); }  // harmless when never created
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

Session& session_of(png_structp png) { return *static_cast<Session*>(png_get_error_ptr(png)); }

[[noreturn]] void escape_to_run_step(png_structp png, png_const_charp text) {
  Session& session = session_of(png);
  const std::string_view view = text ? text : "";
  const std::size_t length = std::min(view.size(), kMessageSize - 1);
  std::copy_n(view.data(), length, session.message.data());
  session.message[length] = '\0';
  std::longjmp(session.escape, 1);
}

// Warnings (a benign error in an ancillary chunk, say) never stop reading and are not printed.
void ignore_warning(png_structp, png_const_charp) {}

void read_input(png_structp png, png_bytep out, std::size_t count) {
  const Bytes part = session_of(png).input.take(count);
  if (part.size() != count) png_error(png, "read beyond end of data");
  std::copy(part.begin(), part.end(), out);
}

// The only setjmp. Returns false when libpng gave up inside the step.
bool run_step(Session& session, void (*step)(Session&)) {
  if (setjmp(session.escape) != 0) return false;
  step(session);
  return true;
}

void read_header(Session& session) {
  png_set_benign_errors(session.png, 1);  // warn about them, as the simplified reading does
  png_read_info(session.png, session.info);
}

bool source_has_alpha(const Session& session) {
  const bool alpha_channel = (png_get_color_type(session.png, session.info) & PNG_COLOR_MASK_ALPHA);
  return alpha_channel || png_get_valid(session.png, session.info, PNG_INFO_tRNS) != 0;
}

// The simplified reading's transforms for 8-bit RGBA, in its order. A file without a gAMA or
// sRGB chunk counts as sRGB whatever its depth, as png.cpp has the simplified reading take it;
// the samples are converted for an sRGB display, and alpha stays straight.
void set_rgba8_transforms(Session& session) {
  png_structp png = session.png;
  png_set_expand(png);
  if ((png_get_color_type(png, session.info) & PNG_COLOR_MASK_COLOR) == 0) {
    png_set_gray_to_rgb(png);
  }
  png_set_scale_16(png);
  if (!source_has_alpha(session)) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Sets the display's gamma, and the file's where the file gives none.
  png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  session.passes = png_set_interlace_handling(png);
  png_read_update_info(png, session.info);
}

// Each pass merges its pixels into the rows that earlier passes filled; a row is complete after
// the last one.
void read_rows(Session& session) {
  const png_uint_32 height = png_get_image_height(session.png, session.info);
  for (int pass = 0; pass < session.passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(session.png, session.rows->row(y), nullptr);
      if (pass == session.passes - 1) session.rows->done(y);
    }
  }
}

Error failure(const Session& session) { return error_of_libpng_message(session.message.data()); }

}  // namespace

Error error_of_libpng_message(std::string_view text) {
  for (const auto& mapping : kMessageMappings) {
    if (text.find(mapping.fragment) != std::string_view::npos) return mapping.error;
  }
  return Error::Corrupt;
}

Result read_png_sequentially(Bytes bytes, ShownWithin shown) {
  Session session(bytes);
  session.png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, escape_to_run_step, ignore_warning);
  if (session.png) session.info = png_create_info_struct(session.png);
  if (!session.info) return Error::OutOfMemory;
  png_set_read_fn(session.png, &session, read_input);

  if (!run_step(session, read_header)) return failure(session);
  const std::int64_t width = png_get_image_width(session.png, session.info);
  const std::int64_t height = png_get_image_height(session.png, session.info);
  if (const auto error = check_size(width, height)) return *error;
  if (!run_step(session, set_rgba8_transforms)) return failure(session);
  // The transforms give 4 bytes a pixel; anything else would write past the rows.
  if (png_get_rowbytes(session.png, session.info) != std::size_t(width) * 4) {
    return Error::Unsupported;
  }

  // Interlaced rows are complete only after the last pass: such a picture is read whole.
  const int reduction = session.passes == 1 ? row_reduction(width, height, shown) : 1;
  std::optional<PictureRows> rows;
  try {
    rows.emplace(width, height, reduction);
  } catch (const std::bad_alloc&) {
    return Error::OutOfMemory;
  }
  session.rows = &*rows;
  if (!run_step(session, read_rows)) return failure(session);
  Decoded decoded = rows->take_decoded(Format::Png);
  decoded.reducible = session.passes == 1;
  decoded.still.has_alpha = source_has_alpha(session) && decoded.still.has_alpha;
  return decoded;
}

}  // namespace cp::decode
