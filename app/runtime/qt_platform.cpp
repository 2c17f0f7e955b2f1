#include "app/runtime/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QScreen>
#include <QUrl>

namespace cp {
namespace {

// Files larger than this are refused before anything is read: no picture a slot can show
// comes near it, and reading it would only tie up memory.
constexpr qint64 kMaxReadBytes = qint64{1} << 30;

QString from_utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// File names keep the platform's own bytes both ways.
QString file_path(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

QString dialog_filter(const std::pair<std::string, std::string>& filter) {
  QString patterns = from_utf8(filter.second);
  patterns.replace(';', ' ');
  return from_utf8(filter.first) + " (" + patterns + ")";
}

std::string read_error(const QFileInfo& info, const QFile& file) {
  if (!info.exists()) return "文件不存在";
  if (info.isDir()) return "这是一个文件夹";
  if (!info.isReadable()) return "没有读取这个文件的权限";
  return file.errorString().toStdString();
}

}  // namespace

int QtPlatform::screen_width() { return QGuiApplication::primaryScreen()->geometry().width(); }

int QtPlatform::screen_height() { return QGuiApplication::primaryScreen()->geometry().height(); }

void QtPlatform::message_box(std::string_view title, std::string_view text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                  from_utf8(title), from_utf8(text), QMessageBox::Ok);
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
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.overwrite_prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const auto& filter : request.filters) filters << dialog_filter(filter);
  dialog.setNameFilters(filters);
  if (request.filter_index >= 0 && request.filter_index < filters.size()) {
    dialog.selectNameFilter(filters[request.filter_index]);
  }
  if (!request.file_name.empty()) dialog.selectFile(file_path(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

FileContent QtPlatform::read_file(const std::string& name) {
  if (name.empty()) return {{}, "没有文件名"};
  const QFileInfo info(file_path(name));
  QFile file(info.filePath());
  if (info.isDir() || !file.open(QIODevice::ReadOnly)) return {{}, read_error(info, file)};
  const qint64 size = file.size();
  if (size == 0) return {{}, "文件是空的"};
  if (size > kMaxReadBytes) return {{}, "文件太大"};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const qint64 got = file.read(reinterpret_cast<char*>(bytes.data()), size);
  if (got < 0) return {{}, file.errorString().toStdString()};
  bytes.resize(static_cast<std::size_t>(got));
  return {std::move(bytes), {}};
}

std::string QtPlatform::write_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (name.empty()) return "没有文件名";
  const QFileInfo info(file_path(name));
  if (!info.absoluteDir().exists()) return "文件夹不存在";
  if (info.isDir()) return "这是一个文件夹";
  // Written beside the target and renamed over it only when complete, so a failure never
  // leaves a truncated file or destroys the one that was there.
  QSaveFile file(info.filePath());
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    const std::string error = file.errorString().toStdString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString().toStdString();
  return {};
}

}  // namespace cp
