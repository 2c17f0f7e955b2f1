// The animated GIF export against ffmpeg's two-pass palette GIF of the same true frames: file
// size, the worst frame's PSNR against its true frame (both files read by stb_image), encoding
// time, and the peak memory of an export at the cap. bench/gif-export.sh runs it all; alone:
//   gif_export_bench frames DIR [MOMENTS]    the true frames as DIR/frame0000.png...
//   gif_export_bench encode DIR [MOMENTS]    DIR/ours.gif, and the time it took
//   gif_export_bench compare DIR [MOMENTS] [FFMPEG_SECONDS]   sizes, PSNR, times side by side
//   gif_export_bench memory                  8 slots of 50 frames at the cap: peak memory

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "byte_files.h"
#include "core/export/colour_survey.h"
#include "core/export/gif_writer.h"
#include "core/picture/png_encoder.h"
#include "export_scene.h"
#include "gif_quality.h"

namespace cp::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 3;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double peak_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

std::size_t moments_to_use(const ExportScene& scene, int argc, char** argv, int at) {
  const std::size_t all = scene.timeline().moments.size();
  return argc > at ? std::min<std::size_t>(all, std::stoul(argv[at])) : all;
}

struct Encoded {
  std::vector<std::uint8_t> gif;
  double render_seconds = 0;
  double survey_seconds = 0;
  double write_seconds = 0;
};

// Both passes, as the export runs them: each moment rendered, surveyed; rendered again, written.
Encoded encode(ExportScene& scene, std::size_t moments, const exporting::GifWriter::Sink& sink) {
  Encoded result;
  exporting::ColourSurvey survey;
  for (std::size_t i = 0; i < moments; ++i) {
    auto start = Clock::now();
    const auto& frame = scene.render(i);
    result.render_seconds += seconds_since(start);
    start = Clock::now();
    survey.add(frame);
    result.survey_seconds += seconds_since(start);
  }
  auto start = Clock::now();
  exporting::GifWriter writer(824, 560, sink, survey.global_palette());
  result.survey_seconds += seconds_since(start);
  for (std::size_t i = 0; i < moments; ++i) {
    start = Clock::now();
    const auto& frame = scene.render(i);
    result.render_seconds += seconds_since(start);
    start = Clock::now();
    writer.add_frame(frame, std::max(scene.timeline().moments[i].delay_cs, 0));
    result.write_seconds += seconds_since(start);
  }
  start = Clock::now();
  writer.finish();
  result.write_seconds += seconds_since(start);
  return result;
}

std::string frame_path(const std::string& dir, std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame%04zu.png", i);
  return dir + name;
}

// The true frames as PNG files, for ffmpeg.
void write_frames(const std::string& dir, ExportScene& scene, std::size_t moments) {
  for (std::size_t i = 0; i < moments; ++i)
    write_file(frame_path(dir, i), encode_png_rgb(scene.render(i)));
}

int encode_mode(const std::string& dir, ExportScene& scene, std::size_t moments) {
  std::vector<Encoded> runs;
  for (int run = 0; run < kRepetitions; ++run) {
    std::vector<std::uint8_t> gif;
    Encoded encoded = encode(scene, moments, exporting::append_to(gif));
    encoded.gif = std::move(gif);
    runs.push_back(std::move(encoded));
  }
  std::sort(runs.begin(), runs.end(), [](const Encoded& a, const Encoded& b) {
    return a.survey_seconds + a.write_seconds < b.survey_seconds + b.write_seconds;
  });
  const Encoded& median = runs[runs.size() / 2];
  write_file(dir + "/ours.gif", median.gif);
  const double encode_seconds = median.survey_seconds + median.write_seconds;
  std::ofstream(dir + "/ours-seconds") << encode_seconds << ' ' << median.render_seconds << '\n';
  std::printf("%zu frames of %zu in the timeline (cycle %lld ms%s)\n", moments,
              scene.timeline().moments.size(), static_cast<long long>(scene.timeline().cycle_ms),
              scene.timeline().cut ? ", cut at the cap" : "");
  std::printf(
      "ours: survey %.3f s + write %.3f s = %.3f s encoding (median of %d); render %.3f s\n",
      median.survey_seconds, median.write_seconds, encode_seconds, kRepetitions,
      median.render_seconds);
  return 0;
}

// When each true frame starts in the GIF: ours keeps the timeline's delays; ffmpeg's, given
// the frames at 100 a second (its demuxers would round the true delays to their own time base),
// shows each for one hundredth of a second.
std::vector<long> starts_cs(const ExportScene& scene, std::size_t moments, bool one_cs_each) {
  std::vector<long> starts;
  long now = 0;
  for (std::size_t i = 0; i < moments; ++i) {
    starts.push_back(now);
    now += one_cs_each ? 1 : scene.timeline().moments[i].delay_cs;
  }
  return starts;
}

int compare_mode(const std::string& dir, ExportScene& scene, std::size_t moments,
                 double ffmpeg_seconds) {
  const auto ours = read_file(dir + "/ours.gif");
  const auto theirs = read_file(dir + "/ffmpeg.gif");
  const TrueFrame truth = [&](std::size_t i) { return scene.render(i).rgba.data(); };
  const Quality q_ours = measure(ours, starts_cs(scene, moments, false), truth);
  const Quality q_theirs = measure(theirs, starts_cs(scene, moments, true), truth);
  double our_seconds = 0, render_seconds = 0;
  std::ifstream(dir + "/ours-seconds") >> our_seconds >> render_seconds;
  print_quality(moments, ours.size(), q_ours, theirs.size(), q_theirs);
  if (ffmpeg_seconds > 0) {
    print_seconds("encoding (s)", our_seconds, ffmpeg_seconds, "faster");
    print_seconds("rendering + encoding (s)", our_seconds + render_seconds, ffmpeg_seconds,
                  "faster");
  }
  return 0;
}

int memory_mode(ExportScene& scene) {
  const double before = peak_mib();
  std::size_t bytes = 0;
  const Encoded encoded =
      encode(scene, scene.timeline().moments.size(),
             [&](std::span<const std::uint8_t> piece) { bytes += piece.size(); });
  const double after = peak_mib();
  std::printf("8 slots x 50 frames: %zu frames (cycle %lld ms, cut: %s), %zu bytes of GIF\n",
              scene.timeline().moments.size(), static_cast<long long>(scene.timeline().cycle_ms),
              scene.timeline().cut ? "yes" : "no", bytes);
  std::printf(
      "peak memory: %.1f MiB before encoding (background, slot frames), %.1f MiB after: "
      "%.1f MiB for the export (goal: whole export under 300 MiB)\n",
      before, after, after - before);
  std::printf("time: survey %.3f s, write %.3f s, render %.3f s\n", encoded.survey_seconds,
              encoded.write_seconds, encoded.render_seconds);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: gif_export_bench frames DIR [MOMENTS]\n"
               "       gif_export_bench encode DIR [MOMENTS]\n"
               "       gif_export_bench compare DIR [MOMENTS] [FFMPEG_SECONDS]\n"
               "       gif_export_bench memory\n");
  return 2;
}

}  // namespace
}  // namespace cp::bench

int main(int argc, char** argv) {
  using namespace cp::bench;
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  const auto background = load_background(CP_BACKGROUND_PNG);
  if (mode == "memory") {
    ExportScene scene(background, ExportScene::Slots::FiftyFrames);
    return memory_mode(scene);
  }
  if (argc < 3) return usage();
  ExportScene scene(background, ExportScene::Slots::Mixed);
  const std::size_t moments = moments_to_use(scene, argc, argv, 3);
  if (mode == "frames") {
    write_frames(argv[2], scene, moments);
    return 0;
  }
  if (mode == "encode") return encode_mode(argv[2], scene, moments);
  if (mode == "compare")
    return compare_mode(argv[2], scene, moments, argc > 4 ? std::stod(argv[4]) : 0);
  return usage();
}
