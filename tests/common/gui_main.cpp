// Test main for everything that needs widgets: a QApplication on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include "qt/runtime/style.h"

namespace {

// The offscreen platform says at every window what it cannot do; that is noise here.
QtMessageHandler standard_handler = nullptr;

void quiet_offscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  standard_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen whatever the session has; a test may ask for an offscreen desktop of its own.
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // No session bus in CI: one that fails at once keeps Qt from waiting for an autolaunch.
  if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
  }
  standard_handler = qInstallMessageHandler(quiet_offscreen);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  cp::install_font_substitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
