/*
 * Converts between the model's UTF-8 and Windows' UTF-16 one code point at a time. to_wide decodes
 * with next_code_point and splits values above U+FFFF into surrogate pairs. to_utf8 joins valid
 * pairs and encodes every value with append_utf8, so a lone surrogate passes through both ways as
 * its own value.
 */
#include "win32/text/wide_text.h"

#include <cstdint>

namespace cp {
namespace {

static_assert(sizeof(wchar_t) == 2, "Windows' wide characters are UTF-16 code units");

constexpr char32_t kReplacement = 0xFFFD;

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that starts at `at`, and how many bytes it takes; an invalid sequence is its
// first byte alone, as U+FFFD. Surrogates are taken (they stand for unpaired ones), overlong
// forms and code points beyond U+10FFFF are not.
char32_t next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // A lead byte whose sequence runs past the end is replaced alone; for example, "\xE4" as the
  // last byte leaves 1 < 3 bytes.
  if (text.size() - at < static_cast<std::size_t>(length)) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!continuation(byte)) {
      ++at;
      return kReplacement;
    }
    // For "é" (C3 A9): value starts at 0x03, then 0x03 << 6 | 0x29 = 0xE9.
    value = value << 6 | (byte & 0x3F);
  }
  // This rejects overlong forms, e.g. C0 80 gives 0 < 0x80, and values past the last code point,
  // e.g. F4 90 80 80 gives 0x110000.
  if (value < least || value > 0x10FFFF) {
    ++at;
    return kReplacement;
  }
  at += length;
  return value;
}

void append_utf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | value >> 6);
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | value >> 12);
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | value >> 18);
    out += static_cast<char>(0x80 | (value >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

bool high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::wstring to_wide(std::string_view utf8) {
  std::wstring out;
  // Each input byte yields at most one unit (four bytes yield two), so the input size is enough.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t value = next_code_point(utf8, at);
    if (value < 0x10000) {
      out += static_cast<wchar_t>(value);
    } else {
      // For U+1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
      out += static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string to_utf8(std::wstring_view utf16) {
  std::string out;
  // One unit never needs more than three bytes, and a pair needs four for two units.
  out.reserve(utf16.size() * 3);
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    // The cast through uint16_t keeps each unit within 0 to 0xFFFF before comparing.
    const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(utf16[at]));
    if (high_surrogate(unit) && at + 1 < utf16.size()) {
      const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(utf16[at + 1]));
      if (low_surrogate(next)) {
        // This reverses the split: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++at;
        continue;
      }
    }
    append_utf8(out, unit);  // a lone surrogate keeps its value
  }
  return out;
}

}  // namespace cp
