#include "qt/runtime/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "qt/runtime/qt_text.h"

namespace cp {
namespace {

QString dialog_filter(const std::pair<std::string, std::string>& filter) {
  QString patterns = from_utf8(filter.second);
  patterns.replace(';', ' ');
  return from_utf8(filter.first) + " (" + patterns + ")";
}

std::string file_name(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The window that a dialog or box opens over: the active one, else the modal one, else a shown
// window that stays on top. An unowned dialog would go below the program's always-on-top
// windows, out of sight while it holds the program's input.
QWidget* dialog_owner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      return window;
    }
  }
  return nullptr;
}

// Qt's own file dialog rather than the desktop's: only here can the name be completed and
// checked before the dialog closes, so that every question concerns the file that is used.
class FileChooser : public QFileDialog {
 public:
  FileChooser(QWidget* owner, const FileDialogRequest& request)
      : QFileDialog(owner, from_utf8(request.title)), request_(request) {
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);  // asked below, about the completed name
    setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool must_exist = !request.save && request.file_must_exist && !request.create_prompt;
    setFileMode(must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setDefaultSuffix(from_utf8(request.default_extension));
    select_filter();
    if (!request.initial_directory.empty()) setDirectory(file_path(request.initial_directory));
    if (!request.file_name.empty()) selectFile(file_path(request.file_name));
  }

  // The full path of the file that the user confirmed.
  const QString& chosen() const { return chosen_; }

 protected:
  void accept() override {
    const QStringList names = selectedFiles();
    if (names.size() != 1 || QFileInfo(names.first()).isDir()) return QFileDialog::accept();
    const QFileInfo file(completed(names.first()));
    if (!may_choose(file)) return;
    chosen_ = file.absoluteFilePath();
    QFileDialog::accept();
  }

 private:
  void select_filter() {
    QStringList filters;
    for (const auto& filter : request_.filters) filters << dialog_filter(filter);
    setNameFilters(filters);
    if (request_.filter_index >= 0 && request_.filter_index < filters.size()) {
      selectNameFilter(filters[request_.filter_index]);
    }
  }

  // Qt adds the default extension only to a name without any; a save dialog adds it to every
  // name that does not end in it, as the file written will.
  QString completed(const QString& name) const {
    const QString extension = '.' + defaultSuffix();
    if (!request_.save || extension.size() == 1) return name;
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
  }

  bool may_choose(const QFileInfo& file) {
    if (request_.path_must_exist && !file.absoluteDir().exists()) {
      QMessageBox::warning(this, windowTitle(),
                           "文件夹不存在:\n" + QDir::toNativeSeparators(file.absolutePath()));
      return false;
    }
    if (request_.create_prompt && !file.exists()) {
      return asks_yes(file.fileName() + " 不存在。\n要创建这个文件吗?");
    }
    if (request_.save && request_.overwrite_prompt && file.exists()) {
      return asks_yes(file.fileName() + " 已存在。\n要替换它吗?");
    }
    return true;
  }

  bool asks_yes(const QString& question) {
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  }

  const FileDialogRequest& request_;
  QString chosen_;
};

}  // namespace

// With no screen at all (the last monitor unplugged, a remote session ending) the windows keep
// to the size last seen.
QSize QtPlatform::screen_size() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    last_screen_size_ = screen->geometry().size();
  }
  return last_screen_size_;
}

int QtPlatform::screen_width() { return screen_size().width(); }

int QtPlatform::screen_height() { return screen_size().height(); }

void QtPlatform::message_box(std::string_view title, std::string_view text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  from_utf8(title), from_utf8(text), QMessageBox::Ok, dialog_owner());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtPlatform::open_address(std::string_view address) {
  QDesktopServices::openUrl(QUrl(from_utf8(address)));
}

std::optional<std::string> QtPlatform::file_dialog(const FileDialogRequest& request) {
  FileChooser dialog(dialog_owner(), request);
  if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) return std::nullopt;
  return file_name(dialog.chosen());
}

std::string QtPlatform::dialog_folder() {
  if (directory_chosen_) return file_name(QDir::currentPath());
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return file_name(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
}

bool QtPlatform::set_current_directory(const std::string& folder) {
  if (!QDir::setCurrent(file_path(folder))) return false;
  directory_chosen_ = true;
  return true;
}

}  // namespace cp
