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

 signals:
  void changed();

 private:
  ByteLimit* limit_;
  bool writing_ = false;
};

}  // namespace cp
