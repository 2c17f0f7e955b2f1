/*
 * Carries out the render command by composing the preview window's picture without showing a
 * window. It takes the preview declaration with its prepared pictures and builds a Composition on
 * it. It loads each slot file given, writes each prompt character given, then renders one still
 * picture or an animation. The bytes go to a file or to standard output. The same Composition
 * passes through every step, and its slots are filled and prepared before anything renders from
 * it. Every failure prints one line through fail and gives status 1; success gives 0.
 */
#include "program/cli/render_command.h"

#include <cstdio>
#include <utility>

#include "core/export/timeline.h"
#include "core/host/animation_encoder.h"
#include "core/model/properties.h"
#include "core/picture/bmp_encoder.h"
#include "core/picture/png_encoder.h"
#include "core/pipeline/picture_loading.h"
#include "program/declarations/all_windows.h"
#include "program/names/bindings.h"
#include "program/prepared/known_pictures.h"

namespace cp::cli {
namespace {

// Prints the command name, the subject (an option or a file) and the reason on one line of
// standard error, and returns 1 so that callers can return it as their status. The reason is a
// string_view, so it is printed with an explicit length instead of relying on a terminator.
int fail(const std::string& what, std::string_view why) {
  std::fprintf(stderr, "captcha-prank render: %s: %.*s\n", what.c_str(),
               static_cast<int>(why.size()), why.data());
  return 1;
}

// Rebuilds the option as the user typed it, for error messages: the index is zero-based and slot
// numbers are one-based, so index 0 with cat.jpg gives "--slot 1=cat.jpg".
std::string slot_option(std::size_t index, const std::string& file) {
  return "--slot " + std::to_string(index + 1) + "=" + file;
}

// One slot after the other, each picture read, decoded for its slot and prepared before the
// next is read: like the window, the render holds one picture at a time.
int load_slots(Composition& composition, const RenderOptions& options, Platform& platform) {
  // Index i of slot_files lines up with kSlotRows[i], so slot N on the command line lands in the
  // Nth slot row; slots without a file keep their declared picture.
  for (std::size_t i = 0; i < options.slot_files.size(); ++i) {
    if (!options.slot_files[i]) continue;
    const bindings::SlotRow& row = bindings::kSlotRows[i];
    // The callback reads this slot's properties as the composition holds them at the moment the
    // source asks.
    const PictureSource source{*options.slot_files[i], {}, {}, shown_in_box([&](int property) {
                                 return composition.read_property(row.slot, property);
                               })};
    DecodeQueue& pipeline = composition.pipeline();
    // Each step the reader enters is reported to the composition's decode queue.
    const LoadedPicture loaded = read_and_decode_picture(
        platform, source, [&pipeline](Step step) { pipeline.entering(step); });
    if (loaded.refusal != LoadedPicture::Refusal::None) {
      return fail(slot_option(i, *options.slot_files[i]), loaded.reason);
    }
    // The decoded picture replaces the slot's picture property, and finish_pictures has to succeed
    // before the next slot is read; its failure is reported against the same --slot option.
    composition.write_property(row.slot, prop::picture_box::kPicture, loaded.picture);
    if (!composition.finish_pictures(options.scale)) {
      return fail(slot_option(i, *options.slot_files[i]),
                  message(RenderFailure::PictureNotPrepared));
    }
  }
  return 0;
}

// Writes the caption of the prompt label at the same index; characters not given keep their
// declared caption, while an empty string given by --char N= is written and so empties the label.
void write_characters(Composition& composition, const RenderOptions& options) {
  for (std::size_t i = 0; i < options.characters.size(); ++i) {
    if (!options.characters[i]) continue;
    composition.write_property(bindings::kPromptRows[i].label, prop::transparent_label::kCaption,
                               *options.characters[i]);
  }
}

int write_out(const RenderOptions& options, const std::vector<std::uint8_t>& bytes,
              Platform& platform) {
  // An empty byte vector is taken as an encoding failure, so nothing is written at all.
  if (bytes.empty()) return fail(options.output, "无法编码图片");
  // A short write or a failed flush both count as failure, so the status says whether every byte
  // left the process.
  if (options.output == "-") {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (!written || std::fflush(stdout) != 0) return fail("standard output", "写入失败");
    return 0;
  }
  // Any other name is written through the platform; an empty error string means the file was
  // written.
  const std::string error = platform.write_file(options.output, bytes);
  return error.empty() ? 0 : fail(options.output, error);
}

int render_still(Composition& composition, const RenderOptions& options, Platform& platform) {
  // A Rendering that tests false carries the reason it failed.
  Rendering picture = composition.render(options.scale);
  if (!picture) return fail(options.output, picture.reason());
  // BMP takes the rendering by move while PNG reads it in place; GIF never reaches here, since
  // render dispatches it to render_animation.
  return write_out(options,
                   options.format == OutputFormat::Bmp ? encode_bmp24(std::move(*picture))
                                                       : encode_png_rgb(*picture),
                   platform);
}

// The frames are rendered here while a worker encodes them.
int render_animation(Composition& composition, const RenderOptions& options, Platform& platform) {
  // Calls step until it returns false; finish then gives the encoded bytes, any error and whether
  // the cycle was cut.
  AnimatedComposition frames(composition);
  AnimationEncoder encoder(frames, options.scale);
  while (encoder.step(true)) {
  }
  const EncodedAnimation gif = encoder.finish();
  // An encoder error stops before anything is written.
  if (!gif.error.empty()) return fail(options.output, gif.error);
  if (const int status = write_out(options, gif.gif, platform); status != 0) return status;
  // Said once the file is there: a failed write prints its one line of error alone.
  if (gif.cut) {
    // A cut animation is not an error: the status stays 0 and only this note goes to standard
    // error.
    std::fprintf(stderr,
                 "captcha-prank render: the animation's cycle of about %lld s is longer than %d s "
                 "or %d frames: %s holds its beginning\n",
                 static_cast<long long>(exporting::cycle_seconds(gif.cycle_ms)),
                 exporting::kMaxCycleSeconds, exporting::kMaxFrames,
                 options.output == "-" ? "the output" : options.output.c_str());
  }
  return 0;
}

}  // namespace

// Without the preview window declared there is nothing to compose.
int render(const RenderOptions& options, WindowSystem& system, Platform& platform) {
  const WindowDecl* declared = window_declaration(preview_window::kWindow);
  if (!declared) return fail("render", "no preview window");
  // The declared pictures as the build prepared them: the default composition decodes nothing.
  const WindowDecl preview = with_known_pictures(*declared);
  // 图片框1 is the picture box that the preview declaration gives as parent to every slot and prompt
  // label.
  Composition composition(system, preview, preview_window::图片框1);
  // Slots load before the characters are written; the first slot failure ends the command with its
  // status.
  if (const int status = load_slots(composition, options, platform); status != 0) return status;
  write_characters(composition, options);
  // The format was settled while parsing, from the output's name or --format.
  return options.format == OutputFormat::Gif ? render_animation(composition, options, platform)
                                             : render_still(composition, options, platform);
}

}  // namespace cp::cli
