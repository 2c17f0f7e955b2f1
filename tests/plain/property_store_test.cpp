// The property model as plain C++: starting values of every kind, limits, and copies.
#include <gtest/gtest.h>

#include "core/model/properties.h"
#include "core/model/property_store.h"

namespace cp {
namespace {

// The starting background that windows, picture boxes, labels and group boxes share in the cases
// below; edit boxes start white instead.
constexpr std::int32_t kFace = colour_value(kButtonFace);

struct Start {
  const char* name;
  Kind kind;
  int property;
  Value value;
};

class StartingValueTest : public ::testing::TestWithParam<Start> {};

// The store gets no declared values, so each read gives the kind's starting value.
TEST_P(StartingValueTest, AnElementStartsWithTheKindsValue) {
  const Start& c = GetParam();
  const PropertyStore store(c.kind, {});
  EXPECT_EQ(store.read(c.property), c.value);
}

// Covers every kind, common dialog included. Among the starting values, the password character is
// "*" and the spin maximum 100.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, StartingValueTest,
    ::testing::Values(
        Start{"WindowBorderStyle", Kind::Window, prop::window::kBorderStyle, 2},
        Start{"WindowBackground", Kind::Window, prop::window::kBackground, kFace},
        Start{"WindowInTaskbar", Kind::Window, prop::window::kInTaskbar, 1},
        Start{"WindowTitle", Kind::Window, prop::window::kTitle, std::string()},
        Start{"PictureBoxBackground", Kind::PictureBox, prop::picture_box::kBackground, kFace},
        Start{"PictureBoxAnimates", Kind::PictureBox, prop::picture_box::kAnimation, 1},
        Start{"PictureBoxHasNoPicture", Kind::PictureBox, prop::picture_box::kPicture,
              SharedPicture()},
        Start{"TransparentLabelVAlign", Kind::TransparentLabel, prop::transparent_label::kVAlign,
              0},
        Start{"LabelGradientBorder", Kind::Label, prop::label::kGradientBorderWidth, 8},
        Start{"LabelBackground", Kind::Label, prop::label::kBackground, kFace},
        Start{"LabelVAlign", Kind::Label, prop::label::kVAlign, 1},
        Start{"ButtonHAlign", Kind::Button, prop::button::kHAlign, 1},
        Start{"GroupBoxBackground", Kind::GroupBox, prop::group_box::kBackground, kFace},
        Start{"EditBoxBackground", Kind::EditBox, prop::edit_box::kBackground, rgb(0xFFFFFF)},
        Start{"EditBoxPasswordChar", Kind::EditBox, prop::edit_box::kPasswordChar,
              std::string("*")},
        Start{"EditBoxSpinMaximum", Kind::EditBox, prop::edit_box::kSpinMaximum, 100},
        Start{"DialogFileMustExist", Kind::CommonDialog, prop::dialog::kFileMustExist, 1},
        Start{"DialogKeepsNoDirectory", Kind::CommonDialog, prop::dialog::kKeepCurrentDirectory,
              0}),
    [](const auto& row) { return std::string(row.param.name); });

struct Clamp {
  const char* name;
  Kind kind;
  int property;
  std::int32_t written;
  std::int32_t stored;
};

class ClampTest : public ::testing::TestWithParam<Clamp> {};

// write returns a pointer to the value as stored after limiting. Both that value and a later read
// must show the limited number.
TEST_P(ClampTest, OutOfRangeWritesAreLimitedSilently) {
  const Clamp& c = GetParam();
  PropertyStore store(c.kind, {});
  const Value* stored = store.write(c.property, c.written);
  ASSERT_TRUE(stored);
  EXPECT_EQ(as_int(*stored), c.stored);
  EXPECT_EQ(as_int(store.read(c.property)), c.stored);
}

// Numbers are pushed to the nearest end of their range: display mode 3 gives 2 and -4 gives 0. The
// gradient border width has a floor of 5, and max length a floor of 0. Word wrap and colours are
// not limited, so 5 and -1 are kept.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ClampTest,
    ::testing::Values(
        Clamp{"DisplayModeAbove", Kind::PictureBox, prop::picture_box::kDisplayMode, 3, 2},
        Clamp{"DisplayModeBelow", Kind::PictureBox, prop::picture_box::kDisplayMode, -4, 0},
        Clamp{"PictureBorderAbove", Kind::PictureBox, prop::picture_box::kBorderStyle, 9, 5},
        Clamp{"LabelEffect", Kind::TransparentLabel, prop::transparent_label::kEffect, 7, 3},
        Clamp{"WordWrapIsStoredAsGiven", Kind::TransparentLabel, prop::transparent_label::kWordWrap,
              5, 5},
        Clamp{"MaxLengthBelowZero", Kind::EditBox, prop::edit_box::kMaxLength, -5, 0},
        Clamp{"DialogTypeAbove", Kind::CommonDialog, prop::dialog::kType, 8, 3},
        Clamp{"GradientBorderWidthAtLeastFive", Kind::Label, prop::label::kGradientBorderWidth, 2,
              5},
        Clamp{"WindowBorderStyle", Kind::Window, prop::window::kBorderStyle, 12, 6},
        Clamp{"ColoursAreNotLimited", Kind::Label, prop::label::kTextColour, -1, -1}),
    [](const auto& row) { return std::string(row.param.name); });

// Values given at construction are limited like writes, so display mode 7 is kept as 2. Property
// 99 is not a picture box property: it is dropped at construction, a write to it returns nullptr,
// and values() never holds it.
TEST(PropertyStore, DeclaredValuesAreLimitedLikeWritesAndUnknownPropertiesAreIgnored) {
  PropertyStore store(Kind::PictureBox, {{prop::picture_box::kDisplayMode, 7}, {99, 1}});
  EXPECT_EQ(as_int(store.read(prop::picture_box::kDisplayMode)), 2);
  EXPECT_EQ(store.write(99, 1), nullptr);
  EXPECT_FALSE(store.values().contains(99));
  // Tag and mouse cursor, common to every kind, are kept as given.
  store.write(common::kTag, std::string("note"));
  EXPECT_EQ(as_text(store.read(common::kTag)), "note");
}

// Writes copy the string in and reads copy it out. Changing caption after the write, or the read
// value after the read, leaves the stored text unchanged.
TEST(PropertyStore, ReadsAndWritesAreCopiesAndPicturesShareTheirBytes) {
  PropertyStore store(Kind::Label, {});
  std::string caption = "第一行";
  store.write(prop::label::kCaption, caption);
  caption[0] = 'x';
  Value read = store.read(prop::label::kCaption);
  std::get<std::string>(read) += "!";
  EXPECT_EQ(as_text(store.read(prop::label::kCaption)), "第一行");

  // Bytes written to a picture property become a picture, shared by every read.
  PropertyStore box(Kind::PictureBox, {});
  box.write(prop::picture_box::kPicture, std::string("BM not really"));
  const SharedPicture first = as_picture(box.read(prop::picture_box::kPicture));
  const SharedPicture second = as_picture(box.read(prop::picture_box::kPicture));
  // Comparing data() pointers, not contents, shows that both reads share one buffer. The bytes
  // need not form a valid picture for the write to be kept.
  EXPECT_EQ(first.bytes().data(), second.bytes().data());
  EXPECT_EQ(first.text(), "BM not really");
}

}  // namespace
}  // namespace cp
