#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

#include "core/model/font.h"
#include "core/model/properties.h"
#include "program/declarations/builders.h"
#include "qt/runtime/style.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

namespace panel = control_panel;

// A small window of its own, with handlers that count what fired.
constexpr WindowNumber kWindow = 0x52017001;
constexpr ElementNumber kSelf = 0x06017000;
constexpr ElementNumber kEdit = 0x16017003, kDefault = 0x16017002, kOther = 0x16017001;

int text_changes = 0, default_clicks = 0, destroyed = 0;

std::optional<bool> count_text_change(Host&, ElementNumber) { return ++text_changes, std::nullopt; }
std::optional<bool> count_default_click(Host&, ElementNumber) {
  return ++default_clicks, std::nullopt;
}
std::optional<bool> count_destroy(Host&, ElementNumber) { return ++destroyed, std::nullopt; }

std::vector<WindowDecl> counting_window() {
  ElementDecl self = declare::window(kSelf, {.title = "t", .border_style = 4},
                                     {{event::kWillBeDestroyed, count_destroy}});
  self.place = {50, 50, 200, 120};
  return {
      {kWindow,
       {std::move(self), declare::button(kOther, "按钮2", 0, {100, 60, 60, 20}, "other", nullptr),
        declare::button(kDefault, "按钮1", 0, {10, 60, 60, 20}, "ok", count_default_click, true),
        declare::edit_box(kEdit, "编辑框1", {10, 10, 48, 30}, "大", {.height = -14}, 0,
                          count_text_change)}}};
}

struct CountingProgram {
  ScriptedPlatform platform;
  std::vector<WindowDecl> windows = counting_window();
  Program program{platform, windows};

  CountingProgram() {
    text_changes = default_clicks = destroyed = 0;
    program.set_end_handler([](int) {});
    program.load_window(kWindow);
  }
  QLineEdit* edit() { return static_cast<QLineEdit*>(program.widget(kWindow, kEdit)); }
};

TEST(EditBox, AWriteFiresTextChangedOnceEvenWhenTheTextStaysTheSame) {
  CountingProgram run;
  EXPECT_EQ(text_changes, 0);  // building the window fires nothing
  run.program.write_property(kWindow, kEdit, prop::edit_box::kText, std::string("大"));
  EXPECT_EQ(text_changes, 1);
  run.program.write_property(kWindow, kEdit, prop::edit_box::kText, std::string("企"));
  EXPECT_EQ(text_changes, 2);
  EXPECT_EQ(run.edit()->text(), "企");
}

TEST(EditBox, TypingFiresTextChangedForEveryChange) {
  CountingProgram run;
  run.edit()->selectAll();
  QTest::keyClick(run.edit(), Qt::Key_Backspace);
  QTest::keyClicks(run.edit(), "ab");
  EXPECT_EQ(text_changes, 3);
}

struct LimitCase {
  const char* name;
  const char* before;
  bool select_all;
  const char* inserted;
  const char* after;
};

class ByteLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Two bytes of GB18030: one CJK character or two single-byte characters.
TEST_P(ByteLimitTest, TheEditBoxKeepsItsTextWithinTwoBytes) {
  const LimitCase c = GetParam();
  CountingProgram run;
  run.program.write_property(kWindow, kEdit, prop::edit_box::kText, std::string(c.before));
  run.edit()->setFocus();
  run.edit()->end(false);
  if (c.select_all) run.edit()->selectAll();
  run.edit()->insert(QString::fromUtf8(c.inserted));  // as typing or pasting does
  EXPECT_EQ(run.edit()->text().toStdString(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Gb18030, ByteLimitTest,
    ::testing::Values(LimitCase{"SecondCjkCharacterIsRefused", "大", false, "胖", "大"},
                      LimitCase{"SelectedCharacterIsReplaced", "大", true, "胖", "胖"},
                      LimitCase{"TwoLatinLettersFit", "", false, "ab", "ab"},
                      LimitCase{"ThirdLetterIsRefused", "ab", false, "c", "ab"},
                      LimitCase{"PasteIsCutToTheLimit", "", false, "企鹅", "企"},
                      LimitCase{"PasteOfLettersIsCut", "a", false, "bcd", "ab"},
                      LimitCase{"CjkAfterOneLetterIsRefused", "a", false, "企", "a"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Keyboard, EnterAnywhereClicksTheDefaultButtonOnce) {
  CountingProgram run;
  QTest::keyClick(run.edit(), Qt::Key_Return);
  QTest::keyClick(run.program.widget(kWindow, kOther), Qt::Key_Enter);
  EXPECT_EQ(default_clicks, 2);
}

TEST(Lifecycle, TwoDestroysBeforeTheFirstIsCarriedOutDestroyOnce) {
  CountingProgram run;
  run.program.destroy_window(kWindow);
  run.program.destroy_window(kWindow);
  EXPECT_TRUE(run.program.is_loaded(kWindow));  // posted: nothing happens before the loop runs
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(run.program.is_loaded(kWindow));
}

// A destroyed window's widgets are deleted later, once control is back in the event loop; a
// signal that one of them sends before that reaches nothing of the window that is gone.
TEST(Lifecycle, AWidgetOfADestroyedWindowFiresNothingBeforeItIsDeleted) {
  CountingProgram run;
  QPointer<QPushButton> button = static_cast<QPushButton*>(run.program.widget(kWindow, kDefault));
  run.program.destroy_window(kWindow);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);  // the destroy, not the delete
  ASSERT_FALSE(run.program.is_loaded(kWindow));
  ASSERT_TRUE(button);
  button->click();
  EXPECT_EQ(default_clicks, 0);
}

// Qt is given every style of a record, at its pixel height; no record is the dialog font.
TEST(Fonts, ARecordIsRealisedInEveryStyleAndNoRecordAsTheDialogFont) {
  const QFont font = realise_font(font_look(font_bytes(
      {.height = -16, .weight = 700, .italic = true, .underline = true, .strikeout = true})));
  EXPECT_EQ(font.pixelSize(), 16);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_TRUE(font.strikeOut());
  const QFont plain = realise_font(font_look(font_bytes({.height = -20, .weight = 400})));
  EXPECT_FALSE(plain.italic() || plain.underline() || plain.strikeOut());
  QFont dialog = QApplication::font();
  dialog.setPixelSize(12);
  EXPECT_EQ(realise_font(font_look("")), dialog);
}

// Property numbers below 0 name no property: a write changes nothing, a read gives 0.
TEST(Properties, ANegativePropertyNumberIsNoProperty) {
  CountingProgram run;
  const Value left = run.program.read_property(kWindow, kSelf, common::kLeft);
  for (const int property : {-1, -4, std::numeric_limits<int>::min()}) {
    run.program.write_property(kWindow, kSelf, property, 7);
    run.program.write_property(kWindow, kEdit, property, 7);
    EXPECT_EQ(as_int(run.program.read_property(kWindow, kSelf, property)), 0) << property;
  }
  EXPECT_EQ(run.program.read_property(kWindow, kSelf, common::kLeft), left);
  EXPECT_TRUE(run.platform.boxes.empty());
}

TEST(Stacking, TheEarlierOfTwoOverlappingSiblingsIsOnTop) {
  ProgramUnderTest run;
  run.start_past_support();
  QWidget* canvas = run.widget(preview_window::kWindow, preview_window::图片框1);
  // Qt stacks later children above earlier ones. 透明标签2 (element 11) overlaps 透明标签1
  // (element 12) and must cover it; every slot lies above the prompt characters' container.
  const auto stacking = [&](ElementNumber label) {
    return canvas->children().indexOf(run.widget(preview_window::kWindow, label));
  };
  EXPECT_GT(stacking(preview_window::透明标签2), stacking(preview_window::透明标签1));
  EXPECT_GT(stacking(preview_window::透明标签4), stacking(preview_window::透明标签3));
  // 按钮5 lies on the window over the group box and takes clicks over its whole area.
  QWidget* panel_window = run.widget(panel::kWindow, panel::kSelf);
  EXPECT_EQ(panel_window->childAt(108, 177), run.widget(panel::kWindow, panel::按钮5));
}

}  // namespace
}  // namespace cp::testing
