#include "qt/controls/byte_limit.h"

#include <algorithm>

#include "core/model/text.h"

namespace cp {
namespace {

std::size_t bytes_of(const QString& text) { return gb18030_length(text.toStdString()); }

// Drops characters from the end of the piece, keeping surrogate pairs whole.
QString shortened(const QString& piece) {
  QString cut = piece;
  cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
  return cut;
}

}  // namespace

QValidator::State ByteLimit::validate(QString& input, int& position) const {
  if (limit_ <= 0 || bytes_of(input) <= static_cast<std::size_t>(limit_)) return Acceptable;

  // The edit replaced the middle of the accepted text by the piece the user typed or pasted.
  qsizetype prefix = 0;
  const qsizetype shorter = std::min(input.size(), accepted_.size());
  while (prefix < shorter && input[prefix] == accepted_[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         input[input.size() - 1 - suffix] == accepted_[accepted_.size() - 1 - suffix]) {
    ++suffix;
  }
  const QString head = input.left(prefix);
  const QString tail = input.right(suffix);
  QString piece = input.mid(prefix, input.size() - prefix - suffix);
  while (!piece.isEmpty() && bytes_of(head + piece + tail) > static_cast<std::size_t>(limit_)) {
    piece = shortened(piece);
  }
  if (piece.isEmpty()) return Invalid;
  input = head + piece + tail;
  position = static_cast<int>(head.size() + piece.size());
  return Acceptable;
}

}  // namespace cp
