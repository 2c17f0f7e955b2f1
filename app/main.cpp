#include <QApplication>
#include <QDir>
#include <QSessionManager>

#include "program/declarations/all_windows.h"
#include "program/names/preview_window.h"
#include "program/prepared/known_pictures.h"
#include "qt/cli/commands.h"
#include "qt/runtime/font_configuration.h"
#include "qt/runtime/program.h"
#include "qt/runtime/qt_platform.h"
#include "qt/runtime/style.h"
#include "qt/runtime/translations.h"

namespace {

// Windows can be placed where the program wants them only under X11; on a Wayland session
// the program runs through XWayland when that is there.
void prefer_x11_placement() {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty()) return cp::cli::run_qt_command(argc, argv, args);
  prefer_x11_placement();
  cp::FontConfigurationReader fonts;
  QApplication app(argc, argv);
  fonts.wait();
  // The program's windows decide themselves when it ends.
  QApplication::setQuitOnLastWindowClosed(false);
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  cp::install_font_substitutions();
  cp::install_chinese_translations();

  cp::QtPlatform platform;
  // The declared pictures as the build prepared them: the windows show them decoding nothing.
  const std::vector<cp::WindowDecl> windows = cp::with_known_pictures(cp::all_windows());
  cp::Program program(platform, windows);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [&](QSessionManager& manager) {
    if (!program.may_end_session()) manager.cancel();
  });
  return program.run(cp::preview_window::kWindow);
}
