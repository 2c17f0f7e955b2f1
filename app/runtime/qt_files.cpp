#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/runtime/qt_platform.h"
#include "app/runtime/qt_text.h"

namespace cp {
namespace {

// Files larger than this are refused before anything is read: no picture a slot can show
// comes near it, and reading it would only tie up memory.
constexpr qint64 kMaxReadBytes = qint64{1} << 30;

std::string read_error(const QFileInfo& info, const QFile& file) {
  if (!info.exists()) return "文件不存在";
  if (info.isDir()) return "这是一个文件夹";
  if (!info.isReadable()) return "没有读取这个文件的权限";
  return file.errorString().toStdString();
}

}  // namespace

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
