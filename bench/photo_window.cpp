// The window's road of a phone's photo: from the open dialog's confirmation (the change-picture
// button clicked, the dialog answering at once with the file) to the slot painted with the
// picture, on Qt's offscreen platform: reading the file, decoding it for the slot, preparing and
// painting it. bench/photo-render.sh runs it beside the same photos in `render`.
//   photo_window_bench RUNS PHOTO...   (medians of RUNS choices of each photo, in ms; RUNS up
//   to 8, each choice into another slot, so that every one is a new picture there)

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "qt/runtime/style.h"
#include "tests/robust/real_files_program.h"

namespace {

// The offscreen platform says at every window what it cannot do; that is noise here.
QtMessageHandler standard_handler = nullptr;

void quiet_offscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  standard_handler(type, context, message);
}

double milliseconds_to_show(cp::testing::RealFilesProgram& program, std::size_t row,
                            const std::string& file) {
  QElapsedTimer timer;
  timer.start();
  program.choose_without_waiting(row, file);
  cp::PictureBox* slot = program.slot(row);
  while (program.run.program.decoding() || !slot->settled()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // woken by what is posted
  }
  slot->repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[1]) <= 0 || std::atoi(argv[1]) > 8) {
    std::fprintf(stderr, "usage: photo_window_bench RUNS PHOTO...\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  standard_handler = qInstallMessageHandler(quiet_offscreen);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  cp::install_font_substitutions();

  const int runs = std::atoi(argv[1]);
  cp::testing::RealFilesProgram program;
  std::size_t row = 0;
  for (int i = 2; i < argc; ++i) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run, row = (row + 1) % 8) {
      times.push_back(milliseconds_to_show(program, row, argv[i]));
    }
    if (!program.run.platform.boxes.empty()) {
      std::fprintf(stderr, "%s was refused: %s\n", argv[i],
                   program.run.platform.boxes.front().text.c_str());
      return 1;
    }
    std::printf("%s %.1f\n", argv[i], median(times));
  }
  return 0;
}
