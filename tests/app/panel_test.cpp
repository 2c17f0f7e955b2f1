/*
 * Drives the control panel of a started program through the scripted platform. Dialog answers are
 * queued before a click, files are seeded into or read back from its map, and its boxes and
 * dialogs lists record what the program showed. The tests cover three things: the prompt character
 * following an edit box, changing a slot's picture through its button, and generating the
 * composition as a 24-bit BMP. Here each button leads to the slot numbered one higher, for example
 * 按钮1 to 图片框2 and 按钮8 to 图片框9.
 */
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "core/model/properties.h"
#include "core/picture/bmp_encoder.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

namespace preview = preview_window;
namespace panel = control_panel;

// Reads a little-endian 32-bit field. The top byte is widened to uint32 before its shift by 24, so
// that shift is done unsigned; the lower three bytes fit in int after promotion. Bytes 0x36 0 0 0
// give 54.
std::uint32_t u32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::string picture_of(ProgramUnderTest& run, ElementNumber slot) {
  return as_text(run.program.read_property(preview::kWindow, slot, prop::picture_box::kPicture));
}

// A 2 x 1 BMP: one red and one blue pixel.
std::vector<std::uint8_t> tiny_bmp() {
  // Three bytes per pixel in red, green, blue order. The 6 passed on is the row length: 2 pixels
  // times 3.
  const std::uint8_t rgb[] = {255, 0, 0, 0, 0, 255};
  return encode_bmp24(2, 1, rgb, 6);
}

TEST(Mirror, EveryKeystrokeReachesItsPromptCharacter) {
  ProgramUnderTest run;
  run.start_past_support();
  auto* edit = static_cast<QLineEdit*>(run.widget(panel::kWindow, panel::编辑框2));
  const auto caption = [&] {
    return as_text(run.program.read_property(preview::kWindow, preview::透明标签2,
                                             prop::transparent_label::kCaption));
  };
  EXPECT_EQ(caption(), "胖");
  edit->setFocus();
  // end(false) moves the cursor to the end without selecting, so Backspace removes only the last
  // character. The one-character caption then goes empty, which shows the label follows each edit.
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(caption(), "");
  QTest::keyClicks(edit, "Ab");
  EXPECT_EQ(caption(), "Ab");
}

TEST(ChangePicture, CancellingTheDialogKeepsTheSlotsPicture) {
  ProgramUnderTest run;
  run.start_past_support();
  const std::string before = picture_of(run, preview::图片框6);
  // No answer is queued, so the dialog gives no file and the slot keeps its picture. The request
  // itself is still recorded and can be checked.
  run.click(panel::kWindow, panel::按钮5);
  EXPECT_EQ(picture_of(run, preview::图片框6), before);
  ASSERT_EQ(run.platform.dialogs.size(), 1u);
  const FileDialogRequest& asked = run.platform.dialogs[0];
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.filters.size(), 4u);
  EXPECT_EQ(asked.filters[3], (std::pair<std::string, std::string>{"所有文件", "*.*"}));
  EXPECT_EQ(asked.filter_index, 0);
}

struct Refusal {
  const char* name;
  const char* file;
  FileContent content;  // an error: the file cannot be read
  const char* reason;
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, AFileThatCannotBeUsedIsRefusedWithItsReasonAndTheSlotKeepsItsPicture) {
  const Refusal& c = GetParam();
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.boxes.clear();
  // Only content without an error is placed in the files map. A row with an error leaves the path
  // absent, so reading it fails with that reason.
  if (c.content.error.empty()) run.platform.files[c.file] = c.content;
  const std::string before = picture_of(run, preview::图片框2);
  run.platform.dialog_answers.push_back(c.file);
  run.click(panel::kWindow, panel::按钮1);
  EXPECT_EQ(picture_of(run, preview::图片框2), before);
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_EQ(run.platform.boxes[0].title, "错误");
  EXPECT_EQ(run.platform.boxes[0].icon, MessageIcon::Error);
  // The box must name both the file and the reason, so the user can tell which choice failed and
  // why.
  EXPECT_NE(run.platform.boxes[0].text.find(c.file), std::string::npos);
  EXPECT_NE(run.platform.boxes[0].text.find(c.reason), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    ChangePicture, RefusalTest,
    ::testing::Values(Refusal{"Missing", "/pictures/missing.jpg", {{}, "文件不存在"}, "文件不存在"},
                      Refusal{"NoPicture",
                              "/pictures/notes.jpg",
                              {{'h', 'e', 'l', 'l', 'o', '!', '!', '!'}, {}},
                              "不是能识别的图片格式"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ChangePicture, APictureGoesIntoTheSlotOfItsButtonAndTheDialogRemembersIt) {
  ProgramUnderTest run;
  run.start_past_support();
  const auto bmp = tiny_bmp();
  run.platform.files["/pictures/two.jpg"] = {bmp, {}};  // recognised by content, not by name
  run.platform.dialog_answers.push_back("/pictures/two.jpg");
  run.click(panel::kWindow, panel::按钮8);
  EXPECT_EQ(picture_of(run, preview::图片框9), std::string(bmp.begin(), bmp.end()));
  EXPECT_TRUE(run.platform.boxes.size() == 4u);  // only the support window's

  run.click(panel::kWindow, panel::按钮3);  // cancelled: the other slot is untouched
  EXPECT_NE(picture_of(run, preview::图片框4), std::string(bmp.begin(), bmp.end()));
  // With no answer left, the second dialog is cancelled. It still opened on the file chosen
  // through the other button, so the last choice is remembered across buttons.
  EXPECT_EQ(run.platform.dialogs.back().file_name, "/pictures/two.jpg");
}

TEST(Generate, WritesTheWholeCompositionAsA24BitBmp) {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.dialog_answers.push_back("/out/joke");
  run.click(panel::kWindow, panel::按钮9);
  ASSERT_EQ(run.platform.dialogs.size(), 1u);
  EXPECT_TRUE(run.platform.dialogs[0].save);
  EXPECT_EQ(run.platform.dialogs[0].title, "生成图片");
  ASSERT_TRUE(run.platform.files.contains("/out/joke.bmp"));
  const auto& file = run.platform.files["/out/joke.bmp"].bytes;
  // 824 pixels times 3 bytes is 2472, a multiple of 4, so rows need no padding. 2472 × 560 =
  // 1,384,320 bytes of pixels, plus a 54-byte header, give 1,384,374.
  ASSERT_EQ(file.size(), 1'384'374u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  // Offsets follow the BMP headers: file size at 2, pixel offset at 10, info header size 40 at 14,
  // width and height at 18 and 22, bits per pixel at 28, no compression at 30, image size at 34. A
  // positive height means rows are stored bottom up.
  EXPECT_EQ(u32(file, 2), 1'384'374u);
  EXPECT_EQ(u32(file, 10), 54u);
  EXPECT_EQ(u32(file, 14), 40u);
  EXPECT_EQ(u32(file, 18), 824u);
  EXPECT_EQ(u32(file, 22), 560u);
  EXPECT_EQ(file[28], 24);
  EXPECT_EQ(u32(file, 30), 0u);
  EXPECT_EQ(u32(file, 34), 1'384'320u);
  EXPECT_EQ(u32(file, 38), 0u);
}

TEST(Generate, WritesUnderTheNameWithTheSuffixAddedOnlyWhenMissing) {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.dialog_answers = {"/out/a.BMP", "/out/验证码"};
  run.click(panel::kWindow, panel::按钮9);
  run.click(panel::kWindow, panel::按钮9);
  // The suffix check ignores case. a.BMP is written as given, the name without a suffix gets .bmp,
  // and nothing else is written.
  EXPECT_TRUE(run.platform.files.contains("/out/a.BMP"));
  EXPECT_TRUE(run.platform.files.contains("/out/验证码.bmp"));
  EXPECT_EQ(run.platform.files.size(), 2u);
}

TEST(Generate, EnterInAnEditBoxGeneratesAndCancellingWritesNothing) {
  ProgramUnderTest run;
  run.start_past_support();
  // Return in the edit box opens the generate dialog. With no answer queued, nothing is written.
  QTest::keyClick(run.widget(panel::kWindow, panel::编辑框1), Qt::Key_Return);
  EXPECT_EQ(run.platform.dialogs.size(), 1u);
  EXPECT_TRUE(run.platform.files.empty());
}

TEST(Generate, AFailedWriteSaysWhichFileAndWhy) {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.boxes.clear();
  // Every write now fails with this reason, which the box must quote along with the path.
  run.platform.write_error = "没有写入权限";
  run.platform.dialog_answers.push_back("/readonly/joke.bmp");
  run.click(panel::kWindow, panel::按钮9);
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_EQ(run.platform.boxes[0].title, "错误");
  EXPECT_NE(run.platform.boxes[0].text.find("/readonly/joke.bmp"), std::string::npos);
  EXPECT_NE(run.platform.boxes[0].text.find("没有写入权限"), std::string::npos);
}

TEST(Generate, TheFileShowsACharacterJustTyped) {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.dialog_answers = {"/out/before", "/out/after"};
  run.click(panel::kWindow, panel::按钮9);
  auto* edit = static_cast<QLineEdit*>(run.widget(panel::kWindow, panel::编辑框2));
  edit->selectAll();
  QTest::keyClicks(edit, "|");
  run.click(panel::kWindow, panel::按钮9);
  const auto& before = run.platform.files["/out/before.bmp"].bytes;
  const auto& after = run.platform.files["/out/after.bmp"].bytes;
  ASSERT_EQ(before.size(), after.size());
  // Only the pixels in the box of 透明标签2 (402, 220, 24 x 24) may differ, and some must.
  bool changed = false;
  // Pixels start after the 54-byte header at 3 bytes each, and with no row padding index i maps to
  // pixel (i-54)/3. Rows are stored bottom up, so y is flipped: i = 54 gives x 0, y 559. The
  // accepted area is the label's box widened by 2 on each side, and by 4 on the right.
  for (std::size_t i = 54; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const std::size_t pixel = (i - 54) / 3;
    const std::size_t x = pixel % 824, y = 559 - pixel / 824;
    EXPECT_TRUE(x >= 400 && x < 430 && y >= 218 && y < 246) << "pixel " << x << "," << y;
    changed = true;
  }
  EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace cp::testing
