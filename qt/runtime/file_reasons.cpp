/*
 * Turns errno values and stat mode bits into reason texts for the user. common_reason maps the
 * familiar error numbers to a FileReason, and some of those depend on the kind of access.
 * file_reason falls back to failure_text with the system's own message, and kind_of sorts a file's
 * mode into a FileKind.
 */
#include "qt/runtime/file_reasons.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace cp {
namespace {

// Error numbers with the same meaning share one reason; for example, ENOSPC and EDQUOT both give
// DiskFull. Any unlisted error gives no reason, and the caller falls back on the system text.
std::optional<FileReason> common_reason(int error_number, FileAccess access) {
  switch (error_number) {
    case ENOENT:
      return not_found(access);
    case ENOTDIR:
      return FileReason::NotAFolderOnThePath;
    case EACCES:
    case EPERM:
      return not_permitted(access);
    case EISDIR:
      return FileReason::Folder;
    case ENOSPC:
    case EDQUOT:
      return FileReason::DiskFull;
    case EROFS:
      return FileReason::ReadOnlyFileSystem;
    case ENAMETOOLONG:
      return FileReason::NameTooLong;
    case ELOOP:
      return FileReason::TooManyLinks;
    case EMFILE:
    case ENFILE:
      return FileReason::TooManyOpenFiles;
    case ENOMEM:
      return FileReason::OutOfMemory;
    case EFBIG:
      return FileReason::TooLarge;
    case EBUSY:
    case ETXTBSY:
      return FileReason::InUse;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string file_reason(int error_number, FileAccess access) {
  if (const auto reason = common_reason(error_number, access)) {
    return std::string(text_of(*reason));
  }
  // An error number of 0 gives an empty detail instead of strerror's text for zero.
  return failure_text(access, error_number != 0 ? std::strerror(error_number) : "");
}

// The first test that matches decides the kind. Character and block devices both count as Device,
// and any unrecognised type is Other.
FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISFIFO(mode)) return FileKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

std::string not_regular_reason(mode_t mode) {
  return std::string(text_of(not_regular(kind_of(mode))));
}

}  // namespace cp
