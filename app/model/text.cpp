#include "app/model/text.h"

namespace cp {
namespace {

// Bytes in the UTF-8 sequence that starts with this byte; 1 for ASCII and stray bytes.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xC0 && lead < 0xE0) return 2;
  return 1;
}

}  // namespace

std::size_t gb18030_length(std::string_view utf8) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t sequence = sequence_length(static_cast<unsigned char>(utf8[i]));
    if (i + sequence > utf8.size()) sequence = 1;  // cut short: count the stray byte alone
    length += sequence == 1 ? 1 : sequence == 4 ? 4 : 2;
    i += sequence;
  }
  return length;
}

}  // namespace cp
