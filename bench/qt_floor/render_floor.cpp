// What a Qt program pays to draw a composition to a file without a display: start the offscreen
// platform, draw one line of Chinese text in a face that fontconfig matches on a picture of the
// preview's size, and write it as a BMP file. tools/time-render.sh times `captcha-prank
// render` against it. Built twice: render_floor is a Qt Widgets program, as the program is (its
// controls draw the composition), render_floor_gui starts Qt GUI alone.
//   render_floor OUT.bmp
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>

#if CP_FLOOR_WIDGETS
#include <QApplication>
using Application = QApplication;
#else
#include <QGuiApplication>
using Application = QGuiApplication;
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.bmp\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  QImage image(824, 560, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QFont font("AR PL UKai CN");
    font.setPixelSize(32);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(QPoint(40, 280), QString::fromUtf8("请点击下图中所有的企鹅"));
  }
  return image.save(QString::fromLocal8Bit(argv[1]), "BMP") ? 0 : 1;
}
