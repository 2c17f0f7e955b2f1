// The Qt platform's file dialogs, driven as a user would through the modal dialogs that they
// open: where they start, how a typed name is completed, what they ask before they close.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "qt/runtime/qt_platform.h"

namespace cp {
namespace {

// One thing the user does in a modal window of a given kind, once it is on top.
struct Step {
  std::function<bool(QWidget*)> applies;
  std::function<void(QWidget*)> act;
};

// Runs the steps in turn, each on the modal window on top once it applies there, as long as
// `running` holds. A step may block in a window that it opens, so the next poll is set up
// before it acts. Whatever is still up after a few seconds is rejected, so that a test fails
// instead of hanging.
void drive(std::deque<Step>& steps, std::shared_ptr<bool> running, int polls_left = 500) {
  QTimer::singleShot(10, [&steps, running, polls_left] {
    if (!*running) return;
    QWidget* top = QApplication::activeModalWidget();
    if (polls_left == 0) {
      if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
      return;
    }
    if (!top || steps.empty() || !steps.front().applies(top)) {
      return drive(steps, running, polls_left - 1);
    }
    const Step step = std::move(steps.front());
    steps.pop_front();
    drive(steps, running, polls_left - 1);
    step.act(top);
  });
}

Step in_dialog(std::function<void(QFileDialog*)> act) {
  return {[](QWidget* top) { return qobject_cast<QFileDialog*>(top) != nullptr; },
          [act = std::move(act)](QWidget* top) { act(static_cast<QFileDialog*>(top)); }};
}

// Types the name into the dialog's file-name box and presses Enter.
Step type_name(QString name) {
  return in_dialog([name = std::move(name)](QFileDialog* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

// Notes the box's text and answers it with the button.
Step answer_box(QMessageBox::StandardButton button, QString* text) {
  return {[](QWidget* top) { return qobject_cast<QMessageBox*>(top) != nullptr; },
          [button, text](QWidget* top) {
            auto* box = static_cast<QMessageBox*>(top);
            *text = box->text();
            box->button(button)->click();
          }};
}

Step cancel() {
  return in_dialog([](QFileDialog* dialog) { dialog->reject(); });
}

class FileChooserTest : public ::testing::Test {
 protected:
  FileDialogRequest save_request() const {
    return {.save = true,
            .title = "生成图片",
            .filters = {{"BMP图片", "*.bmp"}},
            .initial_directory = folder_.path().toStdString(),
            .default_extension = "bmp",
            .file_must_exist = true,
            .overwrite_prompt = true,
            .path_must_exist = true};
  }

  std::optional<std::string> run_dialog(const FileDialogRequest& request) {
    const auto running = std::make_shared<bool>(true);
    drive(steps_, running);
    const auto chosen = platform_.file_dialog(request);
    *running = false;
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps not taken";
    return chosen;
  }

  std::string in_folder(const char* name) const { return folder_.filePath(name).toStdString(); }

  QTemporaryDir folder_;
  QtPlatform platform_;
  std::deque<Step> steps_;
};

TEST_F(FileChooserTest, AsksAboutTheCompletedNameAndNoGoesBackToTheDialog) {
  QFile kept(folder_.filePath("keep.bmp"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  QString question;
  QString directory;
  steps_ = {in_dialog([&](QFileDialog* dialog) { directory = dialog->directory().path(); }),
            type_name("keep"), answer_box(QMessageBox::No, &question), cancel()};
  EXPECT_EQ(run_dialog(save_request()), std::nullopt);
  EXPECT_EQ(directory, folder_.path());
  EXPECT_TRUE(question.contains("keep.bmp")) << question.toStdString();
  steps_ = {type_name("keep"), answer_box(QMessageBox::Yes, &question)};
  EXPECT_EQ(run_dialog(save_request()), in_folder("keep.bmp"));
}

struct NameCase {
  const char* name;
  const char* typed;
  const char* chosen;
};

class CompletionTest : public FileChooserTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CompletionTest, TheSaveDialogReturnsTheNameThatIsWritten) {
  steps_ = {type_name(GetParam().typed)};
  EXPECT_EQ(run_dialog(save_request()), in_folder(GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(FileChooser, CompletionTest,
                         ::testing::Values(NameCase{"Bare", "joke", "joke.bmp"},
                                           NameCase{"AnyLetterCase", "a.BMP", "a.BMP"},
                                           NameCase{"OtherExtension", "a.png", "a.png.bmp"},
                                           NameCase{"Chinese", "验证码", "验证码.bmp"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FileChooserTest, ANameInAMissingFolderIsRefusedAndTheDialogStays) {
  QString warning;
  steps_ = {type_name("nowhere/joke"), answer_box(QMessageBox::Ok, &warning), cancel()};
  EXPECT_EQ(run_dialog(save_request()), std::nullopt);
  EXPECT_TRUE(warning.contains("nowhere")) << warning.toStdString();
}

TEST_F(FileChooserTest, PromptToCreateAsksBeforeAMissingFileIsOpened) {
  QString question;
  steps_ = {type_name("new.png"), answer_box(QMessageBox::No, &question), cancel()};
  FileDialogRequest request{.initial_directory = folder_.path().toStdString(),
                            .create_prompt = true,
                            .file_must_exist = true};
  EXPECT_EQ(run_dialog(request), std::nullopt);
  EXPECT_TRUE(question.contains("new.png")) << question.toStdString();
  steps_ = {type_name("new.png"), answer_box(QMessageBox::Yes, &question)};
  EXPECT_EQ(run_dialog(request), in_folder("new.png"));
}

// The folder rule reads the home folder and the current directory of the process: both are
// put back afterwards.
class DialogFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("HOME", home_.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    qputenv("HOME", saved_home_);
    QDir::setCurrent(saved_directory_);
  }

  QTemporaryDir home_;
  QByteArray saved_home_ = qgetenv("HOME");
  QString saved_directory_ = QDir::currentPath();
  QtPlatform platform_;
};

TEST_F(DialogFolderTest, PicturesFirstThenTheHomeFolderWhenThereIsNoPicturesFolder) {
  EXPECT_EQ(platform_.dialog_folder(), home_.path().toStdString());
  ASSERT_TRUE(QDir(home_.path()).mkdir("Pictures"));
  EXPECT_EQ(platform_.dialog_folder(), home_.filePath("Pictures").toStdString());
}

TEST_F(DialogFolderTest, AFolderMadeCurrentIsWhereDialogsStartFromThenOn) {
  QTemporaryDir chosen;
  ASSERT_TRUE(platform_.set_current_directory(chosen.path().toStdString()));
  EXPECT_EQ(QDir::currentPath(), chosen.path());
  EXPECT_EQ(platform_.dialog_folder(), chosen.path().toStdString());
  EXPECT_FALSE(platform_.set_current_directory(chosen.filePath("missing").toStdString()));
  EXPECT_EQ(platform_.dialog_folder(), chosen.path().toStdString());
}

}  // namespace
}  // namespace cp
