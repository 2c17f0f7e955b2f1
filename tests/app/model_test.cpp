/*
 * Drives a started program through property reads and writes, and checks the values and message
 * boxes that result. ClampTest makes one write per Clamp row, reads the value back and expects no
 * message box. The other tests check three things: that an edit box's read property gives what was
 * typed, that a Composition answers for each slot as the window does, and what happens on a read
 * from a window that is not loaded. Every test first starts the program past its support window.
 */
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "core/host/composition.h"
#include "core/model/properties.h"
#include "core/pipeline/picture_loading.h"
#include "program/names/bindings.h"
#include "qt/runtime/qt_window_system.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

namespace preview = preview_window;
namespace panel = control_panel;

// One row: a property of a control in a window, the value written, and the value expected back.
// The name becomes the test's suffix through the lambda at the end of the instantiation.
struct Clamp {
  const char* name;
  WindowNumber window;
  ElementNumber element;
  int property;
  std::int32_t written;
  std::int32_t stored;
};

class ClampTest : public ::testing::TestWithParam<Clamp> {};

TEST_P(ClampTest, OutOfRangeWritesAreLimitedSilently) {
  const Clamp c = GetParam();
  ProgramUnderTest run;
  run.start_past_support();
  // Starting leaves boxes behind from the support window. Clearing them means any box seen
  // afterwards came from the write.
  run.platform.boxes.clear();
  run.program.write_property(c.window, c.element, c.property, c.written);
  EXPECT_EQ(as_int(run.program.read_property(c.window, c.element, c.property)), c.stored);
  EXPECT_TRUE(run.platform.boxes.empty());
}

// The rows mark bounds. Display mode 3 is kept at 2 and -4 at 0. A dialog type of 8 is kept at 3.
// A gradient border width of 2 is raised to 5. Word wrap has no bound here, so 5 is stored as
// given.
INSTANTIATE_TEST_SUITE_P(
    Properties, ClampTest,
    ::testing::Values(Clamp{"DisplayModeAbove", preview::kWindow, preview::图片框3,
                            prop::picture_box::kDisplayMode, 3, 2},
                      Clamp{"DisplayModeBelow", preview::kWindow, preview::图片框3,
                            prop::picture_box::kDisplayMode, -4, 0},
                      Clamp{"PictureBorderAbove", preview::kWindow, preview::图片框3,
                            prop::picture_box::kBorderStyle, 9, 5},
                      Clamp{"LabelEffect", preview::kWindow, preview::透明标签1,
                            prop::transparent_label::kEffect, 7, 3},
                      Clamp{"LabelAlignment", preview::kWindow, preview::透明标签1,
                            prop::transparent_label::kHAlign, -1, 0},
                      Clamp{"WordWrapIsStoredAsGiven", preview::kWindow, preview::透明标签1,
                            prop::transparent_label::kWordWrap, 5, 5},
                      Clamp{"MaxLengthBelowZero", panel::kWindow, panel::编辑框1,
                            prop::edit_box::kMaxLength, -5, 0},
                      Clamp{"InitialFilterBelowZero", panel::kWindow, panel::通用对话框_打开,
                            prop::dialog::kInitialFilter, -2, 0},
                      Clamp{"DialogTypeAbove", panel::kWindow, panel::通用对话框_打开,
                            prop::dialog::kType, 8, 3},
                      Clamp{"GradientBorderWidthAtLeastFive", panel::kWindow, panel::标签11,
                            prop::label::kGradientBorderWidth, 2, 5},
                      Clamp{"WindowBorderStyle", panel::kWindow, panel::kSelf,
                            prop::window::kBorderStyle, 12, 6}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Properties, ReadsGiveWhatTheUserTypedAndControlsOfTheSameNameStayApart) {
  ProgramUnderTest run;
  run.start_past_support();
  // selectAll before typing makes the keystroke replace the whole text, so the read must give
  // exactly "x".
  auto* edit = static_cast<QLineEdit*>(run.widget(panel::kWindow, panel::编辑框2));
  edit->selectAll();
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(
      as_text(run.program.read_property(panel::kWindow, panel::编辑框2, prop::edit_box::kText)),
      "x");
  // 按钮1 names a button in two windows; the numbers keep them apart.
  EXPECT_EQ(
      as_text(run.program.read_property(panel::kWindow, panel::按钮1, prop::button::kCaption)),
      "点击此处更换图片");
}

// The composition that `render` draws answers a control's place as the window does, so that a
// slot is given the same size to decode a picture for whichever of the two asks.
TEST(Properties, ACompositionAnswersAControlsPlaceAsTheWindowDoes) {
  ProgramUnderTest run;
  run.start_past_support();
  QtWindowSystem system;
  Composition composition(system, *window_declaration(preview::kWindow), preview::图片框1);
  // Each slot of the binding table is checked in turn. The five place properties must agree, left
  // must match the table's place, and the decode size worked out from the composition must equal
  // the window's, with a height of 67 for every slot.
  for (const bindings::SlotRow& row : bindings::kSlotRows) {
    const auto in_window = [&](int property) {
      return run.program.read_property(preview::kWindow, row.slot, property);
    };
    const auto in_composition = [&](int property) {
      return composition.read_property(row.slot, property);
    };
    for (const int property :
         {common::kLeft, common::kTop, common::kWidth, common::kHeight, common::kDisabled}) {
      EXPECT_EQ(as_int(in_composition(property)), as_int(in_window(property)))
          << row.slot_name << " property " << property;
    }
    EXPECT_EQ(as_int(in_composition(common::kLeft)), row.slot_place.left) << row.slot_name;
    const decode::ShownWithin shown = shown_in_box(in_composition);
    EXPECT_EQ(shown.width, shown_in_box(in_window).width) << row.slot_name;
    EXPECT_EQ(shown.height, 67) << row.slot_name;
  }
}

// The support window is reached after the program has moved past it. The read gives empty text,
// exactly one box carries the message, and the run's exit code becomes -1.
TEST(Properties, ReachingIntoAWindowThatIsNotLoadedIsFatal) {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.boxes.clear();
  const Value caption = run.program.read_property(support_window::kWindow, support_window::按钮1,
                                                  prop::button::kCaption);
  EXPECT_EQ(as_text(caption), "");
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_NE(run.platform.boxes[0].text.find("未载入欲访问窗口组件所在的窗口"), std::string::npos);
  EXPECT_EQ(run.exit_code, -1);
}

}  // namespace
}  // namespace cp::testing
