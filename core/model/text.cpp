/*
 * Splits UTF-8 text into characters, where a byte that starts no sequence, or one whose sequence
 * would run past the end, is a one-byte character. The length counters work over this split, and
 * fit_edit uses them to trim an edit to a byte limit.
 */
#include "core/model/text.h"

#include <algorithm>

namespace cp {
namespace {

// Bytes in the UTF-8 sequence that starts with this byte; 1 for ASCII and stray bytes.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  return 1;
}

// A sequence cut short by the end of the text counts as a stray byte.
std::size_t sequence_at(std::string_view utf8, std::size_t at) {
  const std::size_t sequence = sequence_length(static_cast<unsigned char>(utf8[at]));
  // For example, a 3-byte lead two bytes before the end counts as one byte, and the byte after it
  // is then taken on its own.
  return at + sequence > utf8.size() ? 1 : sequence;
}

}  // namespace

std::size_t gb18030_length(std::string_view utf8) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t sequence = sequence_at(utf8, i);
    // Two- and three-byte sequences count 2 and four-byte ones count 4, so "a", a 3-byte CJK
    // character and a 4-byte character give 1 + 2 + 4 = 7.
    length += sequence == 1 ? 1 : sequence == 4 ? 4 : 2;
    i += sequence;
  }
  return length;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  const std::string_view end = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (lower(end[i]) != lower(suffix[i])) return false;
  }
  return true;
}

std::vector<std::string_view> characters(std::string_view utf8) {
  std::vector<std::string_view> found;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t sequence = sequence_at(utf8, i);
    found.push_back(utf8.substr(i, sequence));
    i += sequence;
  }
  return found;
}

namespace {

std::size_t utf16_length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::string_view character : characters(utf8)) units += character.size() == 4 ? 2 : 1;
  return units;
}

}  // namespace

std::optional<FittedText> fit_edit(std::string_view accepted, std::string_view input,
                                   std::size_t limit) {
  // The edit replaced the middle of the accepted text by the piece that was typed or pasted.
  const std::vector<std::string_view> was = characters(accepted);
  const std::vector<std::string_view> now = characters(input);
  const std::size_t shorter = std::min(was.size(), now.size());
  std::size_t prefix = 0;
  while (prefix < shorter && was[prefix] == now[prefix]) ++prefix;
  std::size_t suffix = 0;
  // The bound shorter - prefix keeps the matched end from overlapping the matched start.
  while (suffix < shorter - prefix &&
         was[was.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
    ++suffix;
  }
  const auto join = [&](std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += now[i];
    return text;
  };
  const std::size_t piece_end = now.size() - suffix;
  if (limit == 0 || gb18030_length(input) <= limit) {
    return FittedText{std::string(input), utf16_length(join(0, piece_end))};
  }
  const std::string head = join(0, prefix);
  const std::string tail = join(piece_end, now.size());
  // Each pass drops the piece's last character. With limit 4, accepted "ab" and input "a中文b":
  // prefix 1 and suffix 1 give head "a" and tail "b". Then "a中文" + "b" is 6 bytes and "a中" + "b"
  // is 4, so the result is "a中b" with the caret at 2.
  for (std::size_t end = piece_end; end > prefix; --end) {
    std::string kept = head + join(prefix, end);
    if (gb18030_length(kept) + gb18030_length(tail) <= limit) {
      const std::size_t caret = utf16_length(kept);
      return FittedText{kept + tail, caret};
    }
  }
  // The loop never tries the head alone, so an edit in which not one character fits is refused.
  return std::nullopt;
}

}  // namespace cp
