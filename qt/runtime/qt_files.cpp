#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "qt/runtime/file_reasons.h"
#include "qt/runtime/qt_platform.h"
#include "qt/runtime/qt_text.h"

namespace cp {
namespace {

FileContent refused(std::string reason) { return {{}, std::move(reason)}; }

// An open descriptor as the core reads it.
class DescriptorFile : public OpenedFile {
 public:
  explicit DescriptorFile(int fd) : fd_(fd) {}
  ~DescriptorFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  DescriptorFile(const DescriptorFile&) = delete;
  DescriptorFile& operator=(const DescriptorFile&) = delete;
  int fd() const { return fd_; }

  FileFacts facts() override {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return {.error = file_reason(errno, FileAccess::Read)};
    return {.kind = kind_of(info.st_mode), .size = static_cast<std::uint64_t>(info.st_size)};
  }

  BytesRead read(std::span<std::uint8_t> into) override {
    for (;;) {
      const ssize_t now = ::read(fd_, into.data(), into.size());
      if (now >= 0) return {static_cast<std::size_t>(now), {}};
      if (errno != EINTR) return {0, file_reason(errno, FileAccess::Read)};
    }
  }

 private:
  int fd_;
};

// Memory for a large file's bytes in pages of 2 MiB where the kernel has them: a photo's 10 MB
// would otherwise take thousands of page faults, which cost more than reading it.
void room_in_large_pages(std::vector<std::uint8_t>& bytes, std::size_t size) {
  bytes.reserve(size);
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (begin + bytes.capacity()) & ~(kLargePage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  bytes.resize(size);
}

}  // namespace

// The type is looked at before the file is opened, and again on the open file, since the name
// may have been given to a pipe in between; the open never waits for a pipe's writer.
FileContent QtPlatform::read_file_under(const std::string& name, const ReadRules& rules) {
  if (name.empty()) return refused(std::string(text_of(FileReason::NoName)));
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return refused(file_reason(errno, FileAccess::Read));
  if (!S_ISREG(info.st_mode)) return refused(not_regular_reason(info.st_mode));
  DescriptorFile file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd() < 0) return refused(file_reason(errno, FileAccess::Read));
  return read_file_whole(file, rules, room_in_large_pages);
}

namespace {

// QSaveFile says little of why it failed; errno, taken at once, says which cause it was.
std::string save_error(int error_number, const QSaveFile& file) {
  if (error_number != 0) return file_reason(error_number, FileAccess::Write);
  return failure_text(FileAccess::Write, file.errorString().toStdString());
}

}  // namespace

std::string QtPlatform::write_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (name.empty()) return std::string(text_of(FileReason::NoName));
  const QFileInfo info(file_path(name));
  if (!info.absoluteDir().exists()) return file_reason(ENOENT, FileAccess::Write);
  struct stat existing {};
  if (::stat(name.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    return not_regular_reason(existing.st_mode);  // never renamed over a folder or a device
  }
  // Written beside the target and renamed over it only when complete, so a failure never
  // leaves a truncated file or destroys the one that was there.
  QSaveFile file(info.filePath());
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return save_error(errno, file);
  const auto size = static_cast<qint64>(bytes.size());
  errno = 0;
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    const int error_number = errno;
    file.cancelWriting();
    return save_error(error_number, file);
  }
  errno = 0;
  if (!file.commit()) return save_error(errno, file);
  return {};
}

}  // namespace cp
