#include "qt/controls/byte_limit.h"

#include <algorithm>

#include "core/model/text.h"

namespace cp {

// The core cuts the edit; a text that fits keeps the caret where the line edit put it.
QValidator::State ByteLimit::validate(QString& input, int& position) const {
  const std::string typed = input.toStdString();
  const auto fitted =
      fit_edit(accepted_.toStdString(), typed, static_cast<std::size_t>(std::max(limit_, 0)));
  if (!fitted) return Invalid;
  if (fitted->text == typed) return Acceptable;
  input = QString::fromStdString(fitted->text);
  position = static_cast<int>(fitted->caret);
  return Acceptable;
}

}  // namespace cp
