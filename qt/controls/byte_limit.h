#pragma once

#include <QValidator>

namespace cp {

// Keeps an edit field's text within a number of GB18030 bytes, as the core's fit_edit cuts an
// edit (core/model/text.h): an insertion that would pass the limit is cut to the characters that
// still fit (so a paste is shortened, not refused); one that fits not at all is refused.
class ByteLimit : public QValidator {
 public:
  explicit ByteLimit(QObject* parent) : QValidator(parent) {}

  void set_limit(int bytes) { limit_ = bytes; }  // 0: no limit
  void set_accepted(const QString& text) { accepted_ = text; }

  State validate(QString& input, int& position) const override;

 private:
  int limit_ = 0;
  QString accepted_;  // the text before the edit being validated
};

}  // namespace cp
