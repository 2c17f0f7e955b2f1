#pragma once

#include <QLineEdit>

namespace cp {

class ByteLimit;

// A single-line text field whose length is limited in GB18030 bytes. It signals changed()
// after every change: each typed or deleted character, a paste, an undo, and once for every
// set_text(), also when the text stays the same.
class EditBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit EditBox(QWidget* parent);

  void set_text(const QString& text);
  void set_max_bytes(int bytes);  // 0: no limit
  void set_colours(const QColor& text, const QColor& background);
  // The frame of a border style, 0 to 5 as for a picture box: none, sunken edge, raised frame,
  // thin sunken edge, sunken edge inside a raised frame, single line. The text keeps inside it.
  void set_border_style(int style);

 signals:
  void changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ByteLimit* limit_;
  bool writing_ = false;
  int border_style_ = 0;
};

}  // namespace cp
