// The program's animated GIF export, end to end, against ffmpeg's two-pass palette GIF of the
// same true frames. bench/gif-render.sh runs it all; alone:
//   gif_program_bench slots DIR
//       the benchmark's eight animated slots as GIF files, DIR/slot1.gif to slot8.gif; each
//       image of each as a still picture, DIR/slot1-0.png..., as stb_image shows it; the
//       moments of their common cycle, DIR/moments (a line each: its delay in hundredths and
//       the image of every slot); and for each moment the arguments of `render` that draw its
//       true frame with the still pictures, DIR/truth-arguments
//   gif_program_bench compare DIR OUR_SECONDS FFMPEG_SECONDS
//       DIR/ours.gif and DIR/ffmpeg.gif against the true frames DIR/truth0000.png...: sizes,
//       worst and mean PSNR, and the times given, each with its goal

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "byte_files.h"
#include "core/export/colour_survey.h"
#include "core/export/gif_writer.h"
#include "core/export/timeline.h"
#include "core/picture/png_encoder.h"
#include "export_scene.h"
#include "gif_quality.h"
#include "stb_gif_frames.h"
#include "stb_png.h"

namespace cp::bench {
namespace {

constexpr int kSide = ExportScene::kSlotSide;

std::string numbered(const std::string& dir, const char* pattern, std::size_t a, std::size_t b) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, a, b);
  return dir + "/" + name;
}

std::string slot_gif(const std::string& dir, std::size_t slot) {
  return numbered(dir, "slot%zu.gif", slot + 1, 0);
}

std::string slot_image(const std::string& dir, std::size_t slot, std::size_t image) {
  return numbered(dir, "slot%zu-%zu.png", slot + 1, image);
}

std::string truth(const std::string& dir, std::size_t moment) {
  return numbered(dir, "truth%04zu.png", moment, 0);
}

// A slot's frames as a GIF file, as a user would pick one: 256 colours, the delays kept.
std::vector<std::uint8_t> encode_slot(const ExportScene::Slot& slot) {
  const auto picture = [](const std::vector<std::uint8_t>& rgba) {
    return decode::Picture{kSide, kSide, false, rgba};
  };
  exporting::ColourSurvey survey;
  for (const auto& frame : slot.frames) survey.add(picture(frame));
  std::vector<std::uint8_t> gif;
  exporting::GifWriter writer(kSide, kSide, exporting::append_to(gif), survey.global_palette());
  for (std::size_t i = 0; i < slot.frames.size(); ++i) {
    writer.add_frame(picture(slot.frames[i]), slot.delays_ms[i] / 10);
  }
  writer.finish();
  return gif;
}

// Each image of the GIF as stb_image shows it, written as a still picture; its delays in ms.
std::vector<int> write_images(const std::string& dir, std::size_t slot,
                              const std::vector<std::uint8_t>& gif) {
  std::vector<int> delays_ms;
  StbGifFrames frames(gif);
  while (const std::uint8_t* rgba = frames.next()) {
    const decode::Picture image{frames.width(),
                                frames.height(),
                                false,
                                {rgba, rgba + std::size_t(frames.width()) * frames.height() * 4}};
    write_file(slot_image(dir, slot, delays_ms.size()), encode_png_rgb(image));
    delays_ms.push_back(frames.delay_cs() * 10);
  }
  return delays_ms;
}

int slots_mode(const std::string& dir, const ExportScene& scene) {
  std::vector<std::vector<int>> delays;
  for (std::size_t slot = 0; slot < scene.slots().size(); ++slot) {
    const auto gif = encode_slot(scene.slots()[slot]);
    write_file(slot_gif(dir, slot), gif);
    delays.push_back(write_images(dir, slot, gif));
  }
  const exporting::Timeline timeline = exporting::make_timeline(delays);
  std::ofstream moments(dir + "/moments"), arguments(dir + "/truth-arguments");
  for (std::size_t i = 0; i < timeline.moments.size(); ++i) {
    const exporting::Moment& moment = timeline.moments[i];
    moments << moment.delay_cs;
    for (std::size_t slot = 0; slot < moment.frames.size(); ++slot) {
      const auto image = static_cast<std::size_t>(moment.frames[slot]);
      moments << ' ' << image;
      arguments << "--slot " << slot + 1 << '=' << slot_image(dir, slot, image) << ' ';
    }
    moments << '\n';
    arguments << "-o " << truth(dir, i) << '\n';
  }
  std::printf("%zu slots, a cycle of %lld ms%s: %zu moments\n", delays.size(),
              static_cast<long long>(timeline.cycle_ms), timeline.cut ? " (cut at the cap)" : "",
              timeline.moments.size());
  return 0;
}

// When each moment starts in our GIF, by the timeline's delays.
std::vector<long> read_starts_cs(const std::string& dir) {
  std::vector<long> starts;
  std::ifstream moments(dir + "/moments");
  long now = 0;
  for (std::string line; std::getline(moments, line);) {
    starts.push_back(now);
    now += std::stol(line);  // the delay leads the line
  }
  return starts;
}

// ffmpeg is given the true frames at 100 a second (its demuxers would round the true delays to
// their own time base): each of its images lasts a hundredth of a second.
std::vector<long> one_cs_each(std::size_t moments) {
  std::vector<long> starts(moments);
  for (std::size_t i = 0; i < moments; ++i) starts[i] = static_cast<long>(i);
  return starts;
}

int compare_mode(const std::string& dir, double our_seconds, double ffmpeg_seconds) {
  const auto starts = read_starts_cs(dir);
  const auto ours = read_file(dir + "/ours.gif");
  const auto theirs = read_file(dir + "/ffmpeg.gif");
  decode::Picture frame;
  const TrueFrame true_frame = [&](std::size_t i) {
    frame = read_png_with_stb(read_file(truth(dir, i)));
    return frame.rgba.data();
  };
  const Quality q_ours = measure(ours, starts, true_frame);
  const Quality q_theirs = measure(theirs, one_cs_each(starts.size()), true_frame);
  print_quality(starts.size(), ours.size(), q_ours, theirs.size(), q_theirs);
  print_seconds("render + encode vs encode (s)", our_seconds, ffmpeg_seconds, "faster");
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: gif_program_bench slots DIR\n"
               "       gif_program_bench compare DIR OUR_SECONDS FFMPEG_SECONDS\n");
  return 2;
}

}  // namespace
}  // namespace cp::bench

int main(int argc, char** argv) {
  using namespace cp::bench;
  if (argc < 3) return usage();
  const std::string mode = argv[1], dir = argv[2];
  if (mode == "slots") {
    const ExportScene scene(load_background(CP_BACKGROUND_PNG), ExportScene::Slots::Mixed);
    return slots_mode(dir, scene);
  }
  if (mode == "compare" && argc == 5)
    return compare_mode(dir, std::stod(argv[3]), std::stod(argv[4]));
  return usage();
}
