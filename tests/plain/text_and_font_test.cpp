#include <gtest/gtest.h>

#include "core/model/font.h"
#include "core/model/text.h"

namespace cp {
namespace {

struct Gb18030Case {
  const char* text;
  std::size_t bytes;
};

TEST(Text, Gb18030LengthsCountAsciiOneCjkTwoAndBeyondTheBasicPlaneFour) {
  const Gb18030Case cases[] = {
      {"", 0},  {"ab", 2}, {"企", 2},      {"a企", 3},
      {"é", 2}, {"😀", 4},  {"\xE4\xBC", 2} /* cut-short sequence: two strays */};
  for (const auto& c : cases) EXPECT_EQ(gb18030_length(c.text), c.bytes) << c.text;
}

struct FitCase {
  const char* accepted;
  const char* input;
  std::size_t limit;
  const char* kept;  // nullptr: refused
  std::size_t caret;
};

// A field of two bytes, as the prompt characters are: the typed piece is cut from its end by
// whole characters, wherever it was typed.
TEST(Text, AnEditOverTheByteLimitKeepsWhatFitsOfTheTypedPiece) {
  const FitCase cases[] = {
      {"", "ab", 2, "ab", 0},       // fits: kept as typed
      {"", "abc", 2, "ab", 2},      // pasted: cut to the limit
      {"a", "a企", 2, nullptr, 0},  // a Chinese character needs two bytes
      {"", "企业", 2, "企", 1},     // one of two fits
      {"b", "ab", 1, nullptr, 0},   // typed before the text: nothing fits
      {"ad", "abcd", 3, "abd", 2},  // typed in the middle: the caret after the piece kept
      {"", "😀", 2, nullptr, 0},     // four bytes beyond the basic plane
      {"", "a😀b", 6, "a😀b", 0},     // fits whole
      {"x", "x😀😀", 5, "x😀", 3},     // the caret counts a surrogate pair as two units
  };
  for (const auto& c : cases) {
    const auto fitted = fit_edit(c.accepted, c.input, c.limit);
    ASSERT_EQ(fitted.has_value(), c.kept != nullptr) << c.input;
    if (!fitted) continue;
    EXPECT_EQ(fitted->text, c.kept) << c.input;
    if (c.caret) {
      EXPECT_EQ(fitted->caret, c.caret) << c.input;
    }
  }
}

TEST(Fonts, ARecordRoundTripsAndOnlySixtyBytesAreAFont) {
  const FontRecord font{
      .height = -16, .weight = 700, .italic = true, .strikeout = true, .face = "微软雅黑"};
  const std::string bytes = font_bytes(font);
  ASSERT_EQ(bytes.size(), 60u);
  const auto back = parse_font(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->height, -16);
  EXPECT_EQ(back->weight, 700);
  EXPECT_TRUE(back->italic);
  EXPECT_FALSE(back->underline);
  EXPECT_TRUE(back->strikeout);
  EXPECT_EQ(back->face, "微软雅黑");
  EXPECT_FALSE(parse_font(bytes.substr(0, 59)));
  EXPECT_FALSE(parse_font(bytes + "x"));
}

}  // namespace
}  // namespace cp
