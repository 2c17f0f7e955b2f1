#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "qt/runtime/file_reasons.h"
#include "qt/runtime/qt_platform.h"
#include "qt/runtime/qt_text.h"

namespace cp {
namespace {

// What read_file takes without rules of its own: more than any file the program reads.
constexpr std::uint64_t kMaxReadBytes = std::uint64_t{1} << 30;

FileContent refused(std::string reason) { return {{}, std::move(reason)}; }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads until `size` bytes have come or the file ends; the count read, or -1 with errno.
ssize_t read_up_to(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t now = ::read(fd, into + got, size - got);
    if (now < 0 && errno == EINTR) continue;
    if (now < 0) return -1;
    if (now == 0) break;
    got += static_cast<std::size_t>(now);
  }
  return static_cast<ssize_t>(got);
}

// Memory for a large file's bytes in pages of 2 MiB where the kernel has them: a photo's 10 MB
// would otherwise take thousands of page faults, which cost more than reading it.
void ask_for_large_pages(std::vector<std::uint8_t>& bytes) {
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (begin + bytes.capacity()) & ~(kLargePage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

// The rest of an open regular file after its first bytes, which are already read.
FileContent read_rest(int fd, std::uint64_t size, std::span<const std::uint8_t> first) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  ask_for_large_pages(bytes);
  bytes.resize(static_cast<std::size_t>(size));
  std::copy(first.begin(), first.end(), bytes.begin());
  const ssize_t got = read_up_to(fd, bytes.data() + first.size(), bytes.size() - first.size());
  if (got < 0) return refused(file_reason(errno, FileAccess::Read));
  bytes.resize(first.size() + static_cast<std::size_t>(got));  // a file that shrank meanwhile
  return {std::move(bytes), {}};
}

FileContent read_open_file(int fd, const ReadRules& rules) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refused(file_reason(errno, FileAccess::Read));
  if (!S_ISREG(info.st_mode)) return refused(not_regular_reason(info.st_mode));
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size == 0) return refused(kEmptyFileReason);
  if (size > rules.max_bytes) return refused(kTooLargeReason);
  std::vector<std::uint8_t> first(std::min<std::uint64_t>(rules.first_bytes, size));
  const ssize_t got = read_up_to(fd, first.data(), first.size());
  if (got < 0) return refused(file_reason(errno, FileAccess::Read));
  first.resize(static_cast<std::size_t>(got));
  if (rules.refuse) {
    std::string reason = rules.refuse(first);
    if (!reason.empty()) return refused(std::move(reason));
  }
  return read_rest(fd, size, first);
}

}  // namespace

FileContent QtPlatform::read_file(const std::string& name) {
  return read_file_under(name, {.max_bytes = kMaxReadBytes, .first_bytes = 0, .refuse = {}});
}

// The type is looked at before the file is opened, and again on the open file, since the name
// may have been given to a pipe in between; the open never waits for a pipe's writer.
FileContent QtPlatform::read_file_under(const std::string& name, const ReadRules& rules) {
  if (name.empty()) return refused(kNoNameReason);
  try {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return refused(file_reason(errno, FileAccess::Read));
    if (!S_ISREG(info.st_mode)) return refused(not_regular_reason(info.st_mode));
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) return refused(file_reason(errno, FileAccess::Read));
    return read_open_file(file.fd(), rules);
  } catch (const std::bad_alloc&) {
    return refused(kOutOfMemoryReason);
  }
}

namespace {

// QSaveFile says little of why it failed; errno, taken at once, says which cause it was.
std::string save_error(int error_number, const QSaveFile& file) {
  if (error_number != 0) return file_reason(error_number, FileAccess::Write);
  return "写入文件时出错：" + file.errorString().toStdString();
}

}  // namespace

std::string QtPlatform::write_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (name.empty()) return kNoNameReason;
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
