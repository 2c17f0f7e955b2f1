/*
 * Tests the byte limit of the Win32 edit box. fit_to_limit decides, from the accepted text and the
 * proposed one, what is kept and where the caret goes. An EditBox fed WM_CHAR and WM_PASTE must
 * stay within two bytes and fire its change callback once per change, while set_text goes past the
 * limit and fires on every call.
 */
#include <gtest/gtest.h>

#include "test_window.h"
#include "win32/controls/byte_limit.h"
#include "win32/controls/edit_box.h"
#include "win32/platform/win32_platform.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

struct FitCase {
  const char* name;
  std::wstring accepted;
  std::wstring input;
  std::size_t limit;
  std::optional<std::wstring> kept;
  std::size_t caret;
};

TEST(ByteLimit, AnEditIsCutToTheCharactersThatFitOrRefused) {
  // In these cases an ASCII character counts one byte and a CJK one two. In the middle paste, "a"
  // and "c" take 2 of the 4 bytes, so only "大" fits and the caret lands after it at 2. A surrogate
  // pair is refused, and a limit of 0 means none.
  const FitCase cases[] = {
      {"within the limit", L"a", L"ab", 2, L"ab", 2},
      {"one CJK character", L"", L"企", 2, L"企", 1},
      {"a third byte", L"ab", L"abc", 2, std::nullopt, 0},
      {"CJK after ASCII", L"a", L"a企", 2, std::nullopt, 0},
      {"a paste cut to fit", L"", L"大胖企鹅", 2, L"大", 1},
      {"a paste in the middle", L"ac", L"a大胖c", 4, L"a大c", 2},
      {"a pair beyond the plane", L"", L"\xD83D\xDE00", 2, std::nullopt, 0},
      {"no limit", L"", L"大胖企鹅", 0, L"大胖企鹅", 4},
  };
  for (const auto& c : cases) {
    const auto fitted = fit_to_limit(c.accepted, c.input, c.limit);
    ASSERT_EQ(fitted.has_value(), c.kept.has_value()) << c.name;
    if (!fitted) continue;
    EXPECT_EQ(fitted->text, *c.kept) << c.name;
    EXPECT_EQ(fitted->caret, c.caret) << c.name;
  }
}

class EditBoxTest : public ::testing::Test {
 protected:
  // The callback only counts changes, so each test compares events_ with the number of changes
  // expected.
  EditBoxTest() : edit_(window_.hwnd(), {.alignment = 1}, [this](int) { ++events_; }) {
    MoveWindow(edit_.hwnd(), 0, 0, 40, 24, FALSE);
    edit_.set_max_bytes(2);
  }

  void type(const std::wstring& keys) {
    // lParam 1 is a repeat count of one for each key.
    for (wchar_t key : keys) SendMessageW(edit_.hwnd(), WM_CHAR, key, 1);
  }

  TestWindow window_{200, 100};
  EditBox edit_;
  int events_ = 0;
};

TEST_F(EditBoxTest, TypingStopsAtTwoBytesAndEveryChangeFiresOnce) {
  type(L"abc");
  EXPECT_EQ(edit_.text(), L"ab");
  // "c" is refused and fires nothing, so two events.
  EXPECT_EQ(events_, 2);
  edit_.set_text(L"");
  EXPECT_EQ(events_, 3);  // a write fires once
  type(L"企a");
  EXPECT_EQ(edit_.text(), L"企");
  // "企" fills both bytes and "a" is refused, so one more event.
  EXPECT_EQ(events_, 4);
  type(L"\b");
  EXPECT_EQ(edit_.text(), L"");
  EXPECT_EQ(events_, 5);
}

TEST_F(EditBoxTest, APasteIsCutToWhatFits) {
  Win32Platform platform;
  ASSERT_TRUE(platform.set_clipboard_text("大胖企鹅"));
  SendMessageW(edit_.hwnd(), WM_PASTE, 0, 0);
  EXPECT_EQ(edit_.text(), L"大");
  EXPECT_EQ(events_, 1);
  SendMessageW(edit_.hwnd(), WM_PASTE, 0, 0);  // nothing of it fits any more
  EXPECT_EQ(edit_.text(), L"大");
  EXPECT_EQ(events_, 1);
}

TEST_F(EditBoxTest, AWriteIsNotCutAndFiresEvenWhenTheTextStaysTheSame) {
  edit_.set_text(L"大胖企鹅");
  // The second write, with the same text, still counts as a change.
  edit_.set_text(L"大胖企鹅");
  EXPECT_EQ(edit_.text(), L"大胖企鹅");
  EXPECT_EQ(events_, 2);
}

}  // namespace
}  // namespace cp
