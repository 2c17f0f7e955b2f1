#include "win32/controls/byte_limit.h"

#include <algorithm>

#include "core/model/text.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

std::size_t bytes_of(const std::wstring& text) { return gb18030_length(to_utf8(text)); }

bool low_surrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Drops the last character of the piece, a surrogate pair whole.
void drop_last(std::wstring& piece) {
  const bool pair = piece.size() >= 2 && low_surrogate(piece.back());
  piece.resize(piece.size() - (pair ? 2 : 1));
}

}  // namespace

std::optional<FittedEdit> fit_to_limit(const std::wstring& accepted, const std::wstring& input,
                                       std::size_t limit) {
  if (limit == 0 || bytes_of(input) <= limit) return FittedEdit{input, input.size()};
  // The edit replaced the middle of the accepted text by the piece that was typed or pasted.
  const std::size_t shorter = std::min(input.size(), accepted.size());
  std::size_t prefix = 0;
  while (prefix < shorter && input[prefix] == accepted[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         input[input.size() - 1 - suffix] == accepted[accepted.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::wstring head = input.substr(0, prefix);
  const std::wstring tail = input.substr(input.size() - suffix);
  std::wstring piece = input.substr(prefix, input.size() - prefix - suffix);
  while (!piece.empty() && bytes_of(head + piece + tail) > limit) drop_last(piece);
  if (piece.empty()) return std::nullopt;
  return FittedEdit{head + piece + tail, head.size() + piece.size()};
}

}  // namespace cp
