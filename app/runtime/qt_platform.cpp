/*
 * Implements the platform's screen, message box, clipboard, address-opening and file dialog
 * services with Qt. Incoming text is converted from UTF-8 with from_utf8. The path chosen in a
 * file dialog is returned in the local file-name encoding through QFile::encodeName.
 */
#include "app/runtime/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "app/runtime/qt_text.h"

namespace cp {
namespace {

// Turns a description and pattern pair into Qt's filter form, with semicolons becoming spaces. For
// example, "Pictures" with "*.jpg;*.png" gives "Pictures (*.jpg *.png)".
QString dialog_filter(const std::pair<std::string, std::string>& filter) {
  QString patterns = from_utf8(filter.second);
  patterns.replace(';', ' ');
  return from_utf8(filter.first) + " (" + patterns + ")";
}

}  // namespace

// Both dimensions are taken from the primary screen's full geometry only.
int QtPlatform::screen_width() { return QGuiApplication::primaryScreen()->geometry().width(); }

int QtPlatform::screen_height() { return QGuiApplication::primaryScreen()->geometry().height(); }

void QtPlatform::message_box(std::string_view title, std::string_view text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  from_utf8(title), from_utf8(text), QMessageBox::Ok);
  // The box is application-modal, so no window takes input until it is closed, and exec() blocks
  // until then.
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool QtPlatform::set_clipboard_text(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(from_utf8(text));
  return true;
}

void QtPlatform::open_address(std::string_view address) {
  QDesktopServices::openUrl(QUrl(from_utf8(address)));
}

std::optional<std::string> QtPlatform::file_dialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), from_utf8(request.title));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening requires an existing file, while saving accepts any name.
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.overwrite_prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const auto& filter : request.filters) filters << dialog_filter(filter);
  dialog.setNameFilters(filters);
  // An index outside the list, such as -1, leaves the dialog's own filter choice untouched.
  if (request.filter_index >= 0 && request.filter_index < filters.size()) {
    dialog.selectNameFilter(filters[request.filter_index]);
  }
  if (!request.file_name.empty()) dialog.selectFile(file_path(request.file_name));
  // Cancelling and accepting with nothing selected both yield nullopt; otherwise only the first
  // selected path is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

}  // namespace cp
