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
