#include "qt/cli/commands.h"

#include <QApplication>

#include <cstdio>

#include "program/cli/commands.h"
#include "program/cli/render_command.h"
#include "qt/runtime/font_configuration.h"
#include "qt/runtime/qt_platform.h"
#include "qt/runtime/qt_window_system.h"
#include "qt/runtime/style.h"

namespace cp::cli {
namespace {

// A command's standard error carries its own one-line messages only; Qt's notes about the
// session (no runtime folder, no fonts configured) are dropped, its errors kept.
void keep_qt_errors_only(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "captcha-prank: %s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

int run_qt_command(int argc, char** argv, const std::vector<std::string>& args) {
  return run_command(args, [&](const RenderOptions& options) {
    // No window and no display: the offscreen platform draws whatever the session has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keep_qt_errors_only);
    FontConfigurationReader fonts;
    QApplication app(argc, argv);
    fonts.wait();
    install_font_substitutions();
    QtWindowSystem system;
    QtPlatform platform;
    return render(options, system, platform);
  });
}

}  // namespace cp::cli
