#include <QTest>

#include <gtest/gtest.h>

#include "program/support/support_actions.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

namespace preview = preview_window;
namespace panel = control_panel;
namespace support = support_window;

struct Placement {
  int width, height;
  int preview_left, preview_top;
  int panel_left, panel_top;
  int support_left, support_top;
};

class PlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(PlacementTest, WindowsLandWhereTheScreenSizePutsThem) {
  const Placement want = GetParam();
  ProgramUnderTest run;
  run.platform.width = want.width;
  run.platform.height = want.height;
  int support_left = INT_MIN, support_top = INT_MIN;
  run.start([&] {
    support_left = run.left(support::kWindow, support::kSelf);
    support_top = run.top(support::kWindow, support::kSelf);
    run.click(support::kWindow, support::按钮4);
  });
  EXPECT_EQ(support_left, want.support_left);
  EXPECT_EQ(support_top, want.support_top);
  EXPECT_EQ(run.left(preview::kWindow, preview::kSelf), want.preview_left);
  EXPECT_EQ(run.top(preview::kWindow, preview::kSelf), want.preview_top);
  EXPECT_EQ(run.left(panel::kWindow, panel::kSelf), want.panel_left);
  EXPECT_EQ(run.top(panel::kWindow, panel::kSelf), want.panel_top);
  EXPECT_EQ(as_int(run.program.read_property(preview::kWindow, preview::kSelf, common::kWidth)),
            827);
  EXPECT_EQ(as_int(run.program.read_property(panel::kWindow, panel::kSelf, common::kHeight)), 396);
}

// Divisions truncate toward zero: 1024 gives -103, 1025 gives -102, a height of 768 gives 91.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, PlacementTest,
                         ::testing::Values(Placement{1920, 1080, 345, 247, 1177, 247, 757, 392},
                                           Placement{1366, 768, 68, 91, 900, 91, 480, 236},
                                           Placement{1280, 1024, 25, 219, 857, 219, 437, 364},
                                           Placement{1024, 768, -103, 91, 729, 91, 309, 236},
                                           Placement{1025, 768, -102, 91, 730, 91, 310, 236},
                                           Placement{800, 600, -215, 7, 617, 7, 197, 152},
                                           Placement{640, 480, -295, -52, 537, -52, 117, 92}));

TEST(StartSequence, OnlyTheSupportWindowIsUpUntilOneOfItsButtonsIsPressed) {
  ProgramUnderTest run;
  bool preview_shown = true, panel_loaded = true, support_shown = false;
  run.start([&] {
    support_shown = run.widget(support::kWindow, support::kSelf)->isVisible();
    preview_shown = run.widget(preview::kWindow, preview::kSelf)->isVisible();
    panel_loaded = run.program.is_loaded(panel::kWindow);
    run.click(support::kWindow, support::按钮2);
  });
  EXPECT_TRUE(support_shown);
  EXPECT_FALSE(preview_shown);
  EXPECT_FALSE(panel_loaded);
  EXPECT_TRUE(run.program.is_loaded(panel::kWindow));
  EXPECT_TRUE(run.widget(panel::kWindow, panel::kSelf)->isVisible());
  EXPECT_FALSE(run.program.is_loaded(support::kWindow));
  EXPECT_EQ(run.exit_code, INT_MIN);
  // The preview window is shown once the created handler has returned.
  EXPECT_TRUE(run.widget(preview::kWindow, preview::kSelf)->isVisible());
}

TEST(StartSequence, HomePageButtonCopiesTheAddressThenThanks) {
  ProgramUnderTest run;
  run.start([&] { run.click(support::kWindow, support::按钮1); });
  EXPECT_EQ(run.platform.clipboard, home_page_address());
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_EQ(run.platform.boxes[0].title, "大感谢");
  EXPECT_EQ(run.platform.boxes[0].text, "主页网址已经复制,把常用浏览器的主页改成这个就好了~");
  EXPECT_EQ(run.platform.boxes[0].icon, MessageIcon::Information);
  EXPECT_TRUE(run.platform.opened_addresses.empty());
  EXPECT_TRUE(run.program.is_loaded(panel::kWindow));
}

TEST(StartSequence, HomePageButtonThanksAlsoWhenTheClipboardRefuses) {
  ProgramUnderTest run;
  run.platform.clipboard_fails = true;
  run.start([&] { run.click(support::kWindow, support::按钮1); });
  EXPECT_EQ(run.platform.clipboard, "what was there before");
  EXPECT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_TRUE(run.program.is_loaded(panel::kWindow));
}

TEST(StartSequence, DownloadButtonsOpenTheirAddressesWithoutAWord) {
  for (const auto& [button, address] : {std::pair{support::按钮2, browser_download_address()},
                                        std::pair{support::按钮3, viewer_download_address()}}) {
    ProgramUnderTest run;
    run.start([&, button = button] { run.click(support::kWindow, button); });
    EXPECT_EQ(run.platform.opened_addresses, std::vector<std::string>{std::string(address)});
    EXPECT_TRUE(run.platform.boxes.empty());
    EXPECT_TRUE(run.program.is_loaded(panel::kWindow));
  }
}

TEST(StartSequence, GoAwayShowsFourBoxesInOrderAndLeavesOnlyAfterTheLast) {
  ProgramUnderTest run;
  std::vector<bool> support_up_during_box;
  run.platform.while_box_is_up = [&](const ScriptedPlatform::Box&) {
    support_up_during_box.push_back(run.program.is_loaded(support::kWindow));
  };
  run.start([&] { run.click(support::kWindow, support::按钮4); });
  const std::vector<std::tuple<std::string, std::string, MessageIcon>> want = {
      {"(┬＿┬) ", "(┬＿┬) 写软件真的不容易...", MessageIcon::Error},
      {"信息：", "算啦,软件还是给你用吧", MessageIcon::Information},
      {"信息：", "谁让我是个好人 (′ε｀)", MessageIcon::Information},
      {"信息：", "啥时候发了再打赏点也不迟啊~~~  (′ε｀)", MessageIcon::Information}};
  ASSERT_EQ(run.platform.boxes.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(run.platform.boxes[i].title, std::get<0>(want[i])) << "box " << i;
    EXPECT_EQ(run.platform.boxes[i].text, std::get<1>(want[i])) << "box " << i;
    EXPECT_EQ(run.platform.boxes[i].icon, std::get<2>(want[i])) << "box " << i;
  }
  EXPECT_EQ(support_up_during_box, std::vector<bool>(4, true));
  EXPECT_FALSE(run.program.is_loaded(support::kWindow));
}

TEST(SupportWindow, RefusesEveryCloseRequestAndTheEndOfTheSession) {
  ProgramUnderTest run;
  bool after_close = false, after_escape = false, may_log_off = true;
  run.start([&] {
    QWidget* window = run.widget(support::kWindow, support::kSelf);
    window->close();
    after_close = run.program.is_loaded(support::kWindow) && window->isVisible();
    QTest::keyClick(run.widget(support::kWindow, support::按钮1), Qt::Key_Escape);
    after_escape = run.program.is_loaded(support::kWindow) && window->isVisible();
    may_log_off = run.program.may_end_session();
    run.click(support::kWindow, support::按钮4);
  });
  EXPECT_TRUE(after_close);
  EXPECT_TRUE(after_escape);
  EXPECT_FALSE(may_log_off);
  EXPECT_EQ(run.platform.boxes.size(), 4u);  // only the go-away button's boxes
  EXPECT_TRUE(run.program.may_end_session());
}

TEST(Ending, EscapeAnywhereInTheControlPanelEndsWithExitCodeZero) {
  ProgramUnderTest run;
  run.start_past_support();
  QTest::keyClick(run.widget(panel::kWindow, panel::编辑框3), Qt::Key_Escape);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.platform.boxes.size() == 4u);  // no question asked
}

TEST(Ending, ClosingThePreviewWindowEndsWithExitCodeZero) {
  ProgramUnderTest run;
  run.start_past_support();
  run.widget(preview::kWindow, preview::kSelf)->close();
  EXPECT_EQ(run.exit_code, 0);
}

TEST(Ending, EscapeInThePreviewWindowDoesNothing) {
  ProgramUnderTest run;
  run.start_past_support();
  QTest::keyClick(run.widget(preview::kWindow, preview::kSelf), Qt::Key_Escape);
  EXPECT_EQ(run.exit_code, INT_MIN);
  EXPECT_TRUE(run.program.is_loaded(preview::kWindow));
}

TEST(Ending, AFatalErrorShowsItsBoxAndEndsWithMinusOne) {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.boxes.clear();
  run.program.move_window(0x52019999, 10);
  ASSERT_EQ(run.platform.boxes.size(), 1u);
  EXPECT_EQ(run.platform.boxes[0].title, "错误");
  EXPECT_EQ(run.platform.boxes[0].text,
            "运行时出错!\r\n\r\n错误信息：指定窗口或窗口组件不存在或尚未载入\r\n");
  EXPECT_EQ(run.platform.boxes[0].icon, MessageIcon::Error);
  EXPECT_EQ(run.exit_code, -1);
}

TEST(Ending, AStartupWindowThatIsNotDeclaredIsFatal) {
  ScriptedPlatform platform;
  Program program(platform, all_windows());
  program.set_end_handler([](int) {});
  EXPECT_EQ(program.run(0x52010099), -1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("载入启动窗口失败"), std::string::npos);
}

}  // namespace
}  // namespace cp::testing
