// What any Qt program pays to show a window: start the platform and show one titled window,
// nothing else. tools/time-startup.sh times the program's start to its first window against it.
// Built twice: window_floor is that bare window; window_floor_text also shows one line of
// Chinese text in a face that fontconfig matches, so that Qt reads the font configuration and
// loads a face before the window is shown, as any window with text does.
#include <QApplication>
#include <QWidget>

#if CP_FLOOR_TEXT
#include <QLabel>
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("最小窗口"));
  window.resize(480, 320);
#if CP_FLOOR_TEXT
  QLabel line(QString::fromUtf8("请点击下图中所有的企鹅"), &window);
  QFont font("AR PL UKai CN");
  font.setPixelSize(14);
  line.setFont(font);
  line.move(20, 20);
#endif
  window.show();
  return QApplication::exec();
}
