/*
 * Renders the preview's picture without a window. Slot files named on the command line are read
 * one after the other and decoded in parallel. The prompt characters and the decoded pictures are
 * then written into a Composition rooted at the preview's picture box, and the rendering is
 * encoded as BMP or PNG and written to a file or standard output. Each failure goes through fail,
 * so the run ends with status 1 after a single line on standard error.
 */
#include "qt/cli/render_command.h"

#include <cstdio>
#include <future>

#include "core/model/picture_rules.h"
#include "core/model/properties.h"
#include "core/picture/bmp_encoder.h"
#include "core/picture/png_encoder.h"
#include "program/declarations/all_windows.h"
#include "program/names/bindings.h"
#include "qt/runtime/composition.h"
#include "qt/runtime/qt_platform.h"

namespace cp::cli {
namespace {

// Returns 1 so that a caller can return the result directly as the exit status; the reason is a
// string_view, so it is printed with an explicit length rather than relying on a terminator.
int fail(const std::string& what, std::string_view why) {
  std::fprintf(stderr, "captcha-prank render: %s: %.*s\n", what.c_str(),
               static_cast<int>(why.size()), why.data());
  return 1;
}

// Rebuilds the option as the user wrote it, with a 1-based number: index 0 and "a.png" give
// "--slot 1=a.png".
std::string slot_option(std::size_t index, const std::string& file) {
  return "--slot " + std::to_string(index + 1) + "=" + file;
}

// Read one after the other (a disk reads best in turn), decoded all at once.
struct SlotPictures {
  // Indexed like the options' slot files; an entry stays empty where no file was named or its
  // decoding failed.
  std::array<std::optional<SharedPicture>, 8> pictures;
  int status = 0;
};

SlotPictures load_slots(const RenderOptions& options) {
  SlotPictures loaded;
  QtPlatform platform;
  // Slots without a file keep a default future, which is not valid, so the second loop skips them.
  std::array<std::future<SharedPicture>, 8> decoding;
  for (std::size_t i = 0; i < options.slot_files.size(); ++i) {
    if (!options.slot_files[i]) continue;
    FileContent file = platform.read_file_under(*options.slot_files[i], picture_file_rules());
    if (!file.error.empty()) {
      loaded.status = fail(slot_option(i, *options.slot_files[i]), file.error);
      // Decodes already launched are still waited for, because the destructor of a std::async
      // future blocks until its task ends.
      return loaded;
    }
    decoding[i] = std::async(std::launch::async, [picture = SharedPicture(std::move(file.bytes))] {
      return picture.decode();
    });
  }
  // Results are collected in slot order, so the error reported is the lowest-numbered failing
  // slot; later failures are waited for but not reported.
  for (std::size_t i = 0; i < decoding.size(); ++i) {
    if (!decoding[i].valid()) continue;
    SharedPicture picture = decoding[i].get();
    if (const decode::Error* error = picture.error()) {
      if (loaded.status == 0)
        loaded.status = fail(slot_option(i, *options.slot_files[i]), decode::message(*error));
      continue;
    }
    loaded.pictures[i] = std::move(picture);
  }
  return loaded;
}

// Row i of the bindings takes entry i of the options; an absent character or picture leaves that
// element as declared.
void compose(Composition& composition, const RenderOptions& options, const SlotPictures& pictures) {
  for (std::size_t i = 0; i < options.characters.size(); ++i) {
    if (!options.characters[i]) continue;
    composition.write_property(bindings::kPromptRows[i].label, prop::transparent_label::kCaption,
                               *options.characters[i]);
  }
  for (std::size_t i = 0; i < pictures.pictures.size(); ++i) {
    if (!pictures.pictures[i]) continue;
    composition.write_property(bindings::kSlotRows[i].slot, prop::picture_box::kPicture,
                               *pictures.pictures[i]);
  }
}

int write_out(const RenderOptions& options, const std::vector<std::uint8_t>& bytes) {
  // No bytes means the encoder could not encode the picture.
  if (bytes.empty()) return fail(options.output, "无法编码图片");
  // "-" names standard output; a short write or a failed flush counts as an error.
  if (options.output == "-") {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (!written || std::fflush(stdout) != 0) return fail("standard output", "写入失败");
    return 0;
  }
  const std::string error = QtPlatform().write_file(options.output, bytes);
  return error.empty() ? 0 : fail(options.output, error);
}

}  // namespace

// Slots are loaded before any widget is built, so a bad file fails early.
int render(const RenderOptions& options) {
  const SlotPictures pictures = load_slots(options);
  if (pictures.status != 0) return pictures.status;
  const WindowDecl* preview = window_declaration(preview_window::kWindow);
  if (!preview) return fail("render", "no preview window");
  Composition composition(*preview, preview_window::图片框1);
  compose(composition, options, pictures);
  const decode::Picture picture = composition.render(options.scale);
  // The Bmp format picks encode_bmp24; any other format gives PNG.
  return write_out(options, options.format == OutputFormat::Bmp ? encode_bmp24(picture)
                                                                : encode_png_rgb(picture));
}

}  // namespace cp::cli
