// What any Qt program pays to show a window: start the platform and show one titled window,
// nothing else. tools/time-startup.sh times the program's start to its first window against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("最小窗口"));
  window.resize(480, 320);
  window.show();
  return QApplication::exec();
}
