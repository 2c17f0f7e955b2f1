/*
 * Turns a Windows error code into words for the user. file_reason first asks common_reason to map
 * well-known codes onto the core's FileReason and gives that reason's text; any other code goes to
 * failure_text with the system's own message, or with an empty string when the code is
 * ERROR_SUCCESS. The access kind is handed on to not_found, not_permitted and failure_text.
 */
#include "win32/platform/file_reasons.h"

#include <optional>

#include "win32/text/wide_text.h"

namespace cp {
namespace {

// Several codes fold into one reason: a missing path, an unreachable network path and an invalid
// drive all become NoSuchFolder. Nullopt leaves the code to the system's text.
std::optional<FileReason> common_reason(DWORD error, FileAccess access) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return not_found(access);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return FileReason::NoSuchFolder;
    case ERROR_DIRECTORY:
      return FileReason::NotAFolderOnThePath;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return not_permitted(access);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return FileReason::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileReason::DiskFull;
    case ERROR_WRITE_PROTECT:
      return FileReason::ReadOnlyFileSystem;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return FileReason::NameTooLong;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return FileReason::InvalidName;
    case ERROR_CANT_RESOLVE_FILENAME:
      return FileReason::TooManyLinks;
    case ERROR_TOO_MANY_OPEN_FILES:
      return FileReason::TooManyOpenFiles;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return FileReason::OutOfMemory;
    case ERROR_FILE_TOO_LARGE:
      return FileReason::TooLarge;
    default:
      return std::nullopt;
  }
}

// The system's own words for the error, without the line break it ends in.
std::string system_text(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // With no system text for the code, the bare number follows a fixed prefix instead.
  if (length == 0 || !text) return "错误 " + std::to_string(error);
  std::wstring words(text, length);
  // The buffer was allocated by FormatMessageW because of FORMAT_MESSAGE_ALLOCATE_BUFFER, so it is
  // copied into words before LocalFree releases it.
  LocalFree(text);
  // Trailing breaks, spaces and full stops, ASCII or ideographic, are stripped so that more words
  // can follow; "Access is denied.\r\n" becomes "Access is denied".
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' ||
          words.back() == L'.' || words.back() == L'。')) {
    words.pop_back();
  }
  return to_utf8(words);
}

}  // namespace

std::string file_reason(DWORD error, FileAccess access) {
  if (const auto reason = common_reason(error, access)) return std::string(text_of(*reason));
  return failure_text(access, error != ERROR_SUCCESS ? system_text(error) : std::string());
}

}  // namespace cp
