// Filling the eight slots one after another with eight 48-megapixel JPEGs, the way a chosen
// picture reaches its slot: decoded on the decode queue's worker, handed to a real PictureBox
// (Qt, offscreen), prepared there for 67 x 67 and the full-size picture dropped. Reports the
// time per slot and the process's memory at its peak and afterwards. Build Release; run
//   slots_bench --benchmark_repetitions=3

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/pipeline/decode_queue.h"
#include "pictures.h"
#include "qt/preview/picture_box.h"
#include "qt/preview/qt_ui_thread.h"
#include "tests/writers/jpeg_writer.h"

namespace cp::bench {
namespace {

constexpr int kSlots = 8;

// Eight different files of one 8000 x 6000 photo (each at its own quality).
const std::vector<std::vector<std::uint8_t>>& photos() {
  static const auto made = [] {
    const std::vector<std::uint8_t> rgb = photo_of_size(8000, 6000);
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 0; i < kSlots; ++i)
      files.push_back(testing::photo_jpeg(rgb, 8000, 6000, 80 + i * 2));
    return files;
  }();
  return made;
}

double status_mib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

// The peak so far becomes what is resident now (Linux 4.0 and later).
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void fill_slot(DecodeQueue& pipeline, PictureBox& box, const std::vector<std::uint8_t>& file) {
  const SharedPicture read(file);  // a copy, as reading the file makes one
  auto decoding = pipeline.post<SharedPicture>(
      DecodeQueue::Priority::Normal, [read] { return read.decode(); }, [](SharedPicture) {});
  box.set_picture(decoding.wait_and_take().value_or(SharedPicture()));
  box.finish_decoding();
}

void eight_slots(benchmark::State& state) {
  const auto& files = photos();
  double slowest = 0, total = 0, peak = 0, after = 0;
  QtUiThread ui_thread;
  DecodeQueue pipeline(ui_thread);
  for (auto _ : state) {
    state.PauseTiming();
    QWidget window;
    std::vector<PictureBox*> boxes;
    for (int i = 0; i < kSlots; ++i) {
      boxes.push_back(new PictureBox(&window, pipeline));
      boxes.back()->setGeometry(i * 70, 0, 67, 67);
      boxes.back()->set_display_mode(DisplayMode::CentreFit);
      boxes.back()->set_background(Qt::white);
    }
    reset_peak();
    state.ResumeTiming();
    for (int i = 0; i < kSlots; ++i) {
      const auto started = std::chrono::steady_clock::now();
      fill_slot(pipeline, *boxes[static_cast<std::size_t>(i)], files[static_cast<std::size_t>(i)]);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      slowest = std::max(slowest, seconds);
      total += seconds;
    }
    state.PauseTiming();
    peak = std::max(peak, status_mib("VmHWM"));
    after = status_mib("VmRSS");
    state.ResumeTiming();
  }
  state.counters["s_per_slot"] = total / (kSlots * static_cast<double>(state.iterations()));
  state.counters["slowest_slot_s"] = slowest;
  state.counters["peak_MiB"] = peak;
  state.counters["after_MiB"] = after;
  double file_bytes = 0;  // held twice afterwards: here, and by the boxes, as each keeps its file
  for (const auto& file : files) file_bytes += static_cast<double>(file.size());
  state.counters["files_MiB"] = file_bytes / (1 << 20);
}

BENCHMARK(eight_slots)->Name("eight_slots/jpeg_48MP")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace cp::bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cp::bench::photos();  // made before anything is measured
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
