/*
 * A scratch folder for tests: the constructor creates a uniquely named folder under the system's
 * temporary path, and the destructor deletes it along with its contents.
 */
#include "temporary_folder.h"

#include <windows.h>

#include <filesystem>

#include "win32/text/wide_text.h"

namespace cp {

TemporaryFolder::TemporaryFolder() {
  wchar_t base[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, base);
  // GetTempPathW ends with a backslash, so the name is appended directly; the process id and the
  // tick count keep folders of parallel or repeated runs apart.
  std::wstring folder = std::wstring(base) + L"验证码-" + std::to_wstring(GetCurrentProcessId()) +
                        L"-" + std::to_wstring(GetTickCount64());
  CreateDirectoryW(folder.c_str(), nullptr);
  path_ = to_utf8(folder);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(std::filesystem::path(to_wide(path_)), ignored);
}

}  // namespace cp
