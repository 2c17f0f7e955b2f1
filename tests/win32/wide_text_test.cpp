#include <gtest/gtest.h>

#include "win32/text/wide_text.h"

namespace cp {
namespace {

struct Conversion {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

TEST(WideText, ConvertsBothWaysForEveryPlaneOfUnicode) {
  const Conversion cases[] = {
      {"empty", "", L""},
      {"ASCII", "a|b", L"a|b"},
      {"Chinese", "滋瓷下本软件呗      (′ε｀)", L"滋瓷下本软件呗      (′ε｀)"},
      {"beyond the basic plane", "😀", L"\xD83D\xDE00"},
      {"a zero inside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_wide(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(to_utf8(c.utf16), c.utf8) << c.name;
  }
}

TEST(WideText, BytesThatAreNoUtf8BecomeOneReplacementEach) {
  const Conversion cases[] = {
      {"a stray continuation byte", "a\x80z", L"a\xFFFDz"},
      {"a sequence cut short", "\xE4\xBC", L"\xFFFD\xFFFD"},
      {"an overlong slash", "\xC0\xAF", L"\xFFFD\xFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_wide(c.utf8), c.utf16) << c.name;
}

// A Windows file name may hold an unpaired surrogate; it must come back unchanged, or the
// program would read or write another file than the one chosen.
TEST(WideText, UnpairedSurrogatesOfFileNamesSurviveTheRoundTrip) {
  const std::wstring names[] = {L"a\xD800.png", L"\xDC00", L"\xDBFF\xDBFF"};
  for (const auto& name : names) EXPECT_EQ(to_wide(to_utf8(name)), name);
}

}  // namespace
}  // namespace cp
