// What every front end is given to draw a font and a caption: the record's height, weight and
// styles under one rule, an effect as the copies of the text to draw, and where a canvas puts
// the lines of an underlined or struck-out font.

#include <gtest/gtest.h>

#include "core/model/caption_style.h"
#include "core/model/font.h"
#include "core/model/font_look.h"

namespace cp {
namespace {

struct LookCase {
  const char* name;
  FontRecord record;
  int pixel_height;
  int weight;
};

TEST(FontLook, TheRecordsHeightAndWeightFollowOneRule) {
  const LookCase cases[] = {
      {"a negative height is the em height", {.height = -16, .weight = 400}, 16, 400},
      {"a positive one loses its internal leading", {.height = 20, .weight = 700}, 16, 700},
      {"no height is the dialog font's", {.height = 0}, 12, 400},
      {"no weight is normal", {.height = -14, .weight = 0}, 14, 400},
      {"a weight past the scale is the heaviest", {.height = -14, .weight = 5000}, 14, 1000},
      {"a negative weight is normal", {.height = -14, .weight = -7}, 14, 400},
  };
  for (const LookCase& c : cases) {
    const FontLook look = font_look(font_bytes(c.record));
    EXPECT_FALSE(look.gui_font) << c.name;
    EXPECT_EQ(look.pixel_height, c.pixel_height) << c.name;
    EXPECT_EQ(look.weight, c.weight) << c.name;
    EXPECT_EQ(look.record_height, c.record.height) << c.name;
  }
}

TEST(FontLook, StylesFaceAndTheRecordsOwnFieldsAreKept) {
  const FontLook look = font_look(font_bytes({.height = -16,
                                              .width = 3,
                                              .escapement = 900,
                                              .orientation = 450,
                                              .weight = 400,
                                              .italic = true,
                                              .underline = true,
                                              .strikeout = true,
                                              .face = "微软雅黑"}));
  EXPECT_EQ(look.face, "微软雅黑");
  EXPECT_TRUE(look.italic && look.underline && look.strikeout);
  EXPECT_EQ(look.width, 3);
  EXPECT_EQ(look.escapement, 900);
  EXPECT_EQ(look.orientation, 450);
  const FontLook plain = font_look(font_bytes({.height = -16, .italic = true, .face = "楷体"}));
  EXPECT_FALSE(plain.underline || plain.strikeout);
}

TEST(FontLook, AnythingButSixtyBytesIsTheDefaultGuiFont) {
  const std::string record = font_bytes({.height = -20, .weight = 700, .face = "楷体"});
  for (const std::string& value : {std::string(), record.substr(0, 59), record + "x"}) {
    const FontLook look = font_look(value);
    EXPECT_TRUE(look.gui_font) << value.size() << " bytes";
    EXPECT_EQ(look, FontLook{}) << value.size() << " bytes";
    EXPECT_EQ(look.pixel_height, 12);
  }
}

struct LinesCase {
  const char* face;
  int pixels;
  double thickness;
  double underline;
};

// Worked from the stand-in faces' tables (FreeType puts the middle of the line half a stroke
// under the stated position): WenQuanYi Micro Hei 102 units thick at 256 in 2,048 an em, the
// AR PL faces 50 at 99 in 1,024.
TEST(FontLook, ACanvasDrawsTheLinesWhereTheStandInFacesPutThem) {
  const LinesCase cases[] = {
      {"微软雅黑", 16, 1.0, 3.5},   // 0.80 thick: a pixel; the middle 2.40 under: row 3
      {"微软雅黑", 48, 2.39, 8.5},  // 7.20 under
      {"楷体", 20, 1.0, 3.5},       // 0.98 thick; 2.42 under
      {"宋体", 40, 1.95, 5.5},      // 4.84 under
      {"", 12, 1.0, 2.5},           // the default face's Chinese face: 1.80 under
      {"Tahoma", 20, 1.0, 3.5},     // unknown faces as the default face: 3.00 under
  };
  for (const LinesCase& c : cases) {
    const FontLines lines =
        estimated_lines(font_look(font_bytes({.height = -c.pixels, .face = c.face})));
    EXPECT_NEAR(lines.thickness, c.thickness, 0.01) << c.face << " " << c.pixels;
    EXPECT_EQ(lines.underline, c.underline) << c.face << " " << c.pixels;
  }
}

struct EffectCase {
  int effect;
  std::vector<TextCopy> copies;
};

TEST(CaptionStyle, AnEffectIsACopyOfTheTextDrawnFirst) {
  constexpr std::int32_t kRed = 0x0000C4;
  const EffectCase cases[] = {
      {0, {{kRed, 0, 0}}},
      {1, {{0xFFFFFF, 1, 1}, {kRed, 0, 0}}},  // a white shadow
      {2, {{0xFFFFFF, 0, 0}, {kRed, 1, 1}}},  // a white emboss: the text moves
      {3, {{0x000000, 2, 2}, {kRed, 0, 0}}},  // a black shadow
  };
  for (const EffectCase& c : cases) {
    const CaptionStyle style = caption_style({.colour = kRed, .effect = c.effect});
    EXPECT_EQ(style.copies, c.copies) << "effect " << c.effect;
  }
  const CaptionStyle style = caption_style({.font = font_bytes({.height = -14, .face = "宋体"}),
                                            .h_align = 2,
                                            .word_wrap = true,
                                            .v_align = 0});
  EXPECT_EQ(style.font.pixel_height, 14);
  EXPECT_EQ(style.h_align, 2);
  EXPECT_TRUE(style.word_wrap);
  EXPECT_EQ(style.v_align, 0);
}

}  // namespace
}  // namespace cp
