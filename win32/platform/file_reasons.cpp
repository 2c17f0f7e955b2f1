#include "win32/platform/file_reasons.h"

#include "win32/text/wide_text.h"

namespace cp {
namespace {

const char* common_reason(DWORD error, FileAccess access) {
  const bool reading = access == FileAccess::Read;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return reading ? "文件不存在" : "文件夹不存在";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return "文件夹不存在";
    case ERROR_DIRECTORY:
      return "路径中的某一段不是文件夹";
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
      return reading ? "没有读取这个文件的权限" : "没有写入这个位置的权限";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return "文件正被占用";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "磁盘空间不足";
    case ERROR_WRITE_PROTECT:
      return "文件系统是只读的";
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return "文件名太长";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return "文件名无效";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "符号链接的层数太多";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "打开的文件太多";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return kOutOfMemoryReason;
    case ERROR_FILE_TOO_LARGE:
      return kTooLargeReason;
    default:
      return nullptr;
  }
}

// The system's own words for the error, without the line break it ends in.
std::string system_text(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || !text) return "错误 " + std::to_string(error);
  std::wstring words(text, length);
  LocalFree(text);
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' ||
          words.back() == L'.' || words.back() == L'。')) {
    words.pop_back();
  }
  return to_utf8(words);
}

}  // namespace

std::string file_reason(DWORD error, FileAccess access) {
  if (const char* reason = common_reason(error, access)) return reason;
  std::string reason = access == FileAccess::Read ? "读取文件时出错" : "写入文件时出错";
  if (error != ERROR_SUCCESS) reason += "：" + system_text(error);
  return reason;
}

}  // namespace cp
