// The control panel's file dialogs as the platform is asked for them: the folder they open in,
// the common-dialog properties carried into the request, the current directory after a choice.
#include <gtest/gtest.h>

#include "core/model/properties.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

namespace panel = control_panel;
namespace p = prop::dialog;

TEST(FileDialogs, TheFirstOpeningStartsInPicturesAndAChoiceMakesItsFolderCurrent) {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.dialog_answers = {"/photos/cat.png", std::nullopt, "/out/joke.bmp", std::nullopt};
  run.click(panel::kWindow, panel::按钮1);  // the open dialog: a picture chosen
  run.click(panel::kWindow, panel::按钮9);  // the save dialog: cancelled
  run.click(panel::kWindow, panel::按钮9);  // the save dialog: a name chosen
  run.click(panel::kWindow, panel::按钮2);  // the open dialog again, cancelled

  const auto& dialogs = run.platform.dialogs;
  ASSERT_EQ(dialogs.size(), 4u);
  EXPECT_EQ(dialogs[0].initial_directory, run.platform.pictures);
  EXPECT_EQ(dialogs[0].file_name, "");
  // The save dialog's first openings follow the open dialog's choice; a cancel moves nothing.
  EXPECT_EQ(dialogs[1].initial_directory, "/photos");
  EXPECT_EQ(dialogs[2].initial_directory, "/photos");
  EXPECT_EQ(dialogs[2].file_name, "");
  // The open dialog keeps its own last file, whatever folder is current.
  EXPECT_EQ(dialogs[3].file_name, "/photos/cat.png");
  EXPECT_EQ(dialogs[3].initial_directory, "/out");
  EXPECT_EQ(run.platform.current_directories, (std::vector<std::string>{"/photos", "/out"}));
}

// Properties 13 to 19 of the save dialog, as declared or all set otherwise.
struct DialogCase {
  const char* name;
  std::vector<std::pair<int, Value>> written;
  FileDialogRequest expected;  // with an empty initial directory: the Pictures folder
  bool changes_directory;
};

class DialogPropertiesTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogPropertiesTest, ReachTheRequest) {
  ProgramUnderTest run;
  run.start_past_support();
  for (const auto& [property, value] : GetParam().written) {
    run.program.write_property(panel::kWindow, panel::通用对话框_保存, property, value);
  }
  run.platform.dialog_answers = {"/out/joke.bmp"};
  run.click(panel::kWindow, panel::按钮9);

  ASSERT_EQ(run.platform.dialogs.size(), 1u);
  const FileDialogRequest& got = run.platform.dialogs[0];
  const FileDialogRequest& want = GetParam().expected;
  EXPECT_EQ(got.initial_directory,
            want.initial_directory.empty() ? run.platform.pictures : want.initial_directory);
  EXPECT_EQ(got.default_extension, want.default_extension);
  EXPECT_EQ(got.create_prompt, want.create_prompt);
  EXPECT_EQ(got.file_must_exist, want.file_must_exist);
  EXPECT_EQ(got.overwrite_prompt, want.overwrite_prompt);
  EXPECT_EQ(got.path_must_exist, want.path_must_exist);
  EXPECT_EQ(run.platform.current_directories.size(), GetParam().changes_directory ? 1u : 0u);
  EXPECT_TRUE(run.platform.files.contains("/out/joke.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    SaveDialog, DialogPropertiesTest,
    ::testing::Values(DialogCase{"AsDeclared",
                                 {},
                                 {.default_extension = "bmp",
                                  .file_must_exist = true,
                                  .overwrite_prompt = true,
                                  .path_must_exist = true},
                                 true},
                      DialogCase{"AllChanged",
                                 {{p::kInitialDirectory, std::string("/start")},
                                  {p::kDefaultExtension, std::string("")},
                                  {p::kPromptToCreate, 1},
                                  {p::kFileMustExist, 0},
                                  {p::kOverwritePrompt, 0},
                                  {p::kPathMustExist, 0},
                                  {p::kKeepCurrentDirectory, 1}},
                                 {.initial_directory = "/start", .create_prompt = true},
                                 false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cp::testing
