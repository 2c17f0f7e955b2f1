#include "qt/cli/commands.h"

#include <QApplication>

#include <cstdio>

#include "qt/cli/render_command.h"
#include "qt/cli/usage.h"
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

void print(std::FILE* to, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), to);
  if (!text.ends_with('\n')) std::fputc('\n', to);
}

// No window and no display: Qt's offscreen platform draws the composition whatever the
// session has.
int render_without_display(int argc, char** argv, const std::vector<std::string>& args) {
  const auto parsed = parse_render_options({args.begin() + 1, args.end()});
  if (const auto* wrong = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "captcha-prank render: %s\n", wrong->message.c_str());
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(keep_qt_errors_only);
  QApplication app(argc, argv);
  install_font_substitutions();
  return render(std::get<RenderOptions>(parsed));
}

}  // namespace

int run_command(int argc, char** argv, const std::vector<std::string>& args) {
  const std::string& command = args.front();
  if (command == "render") return render_without_display(argc, argv, args);
  if (command == "--help" || command == "-h") return print(stdout, usage()), 0;
  if (command == "--version") return print(stdout, version()), 0;
  std::fprintf(stderr, "captcha-prank: unknown argument \"%s\"\n\n", command.c_str());
  print(stderr, usage());
  return 2;
}

}  // namespace cp::cli
