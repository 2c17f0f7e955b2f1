#include "win32/platform/win32_platform.h"

#include <shellapi.h>
#include <shlobj.h>

#include "win32/platform/thread_windows.h"
#include "win32/text/wide_text.h"

namespace cp {

namespace {

// The primary screen's pixels in units, the windows' pixels at 96 dots an inch: the program
// places its windows in units and draws them at the screen's scale, so that at 150 % they keep
// their layout, one and a half times as large. At 100 % a unit is a pixel.
int in_units(int pixels) {
  const UINT dpi = GetDpiForSystem();
  return dpi == 0 ? pixels : MulDiv(pixels, 96, static_cast<int>(dpi));
}

}  // namespace

int Win32Platform::screen_width() { return in_units(GetSystemMetrics(SM_CXSCREEN)); }

int Win32Platform::screen_height() { return in_units(GetSystemMetrics(SM_CYSCREEN)); }

// Task-modal without an owner: every window of the program takes no input while the box is up.
// Such a box is not above the program's always-on-top window unless it stays on top itself.
void Win32Platform::message_box(std::string_view title, std::string_view text, MessageIcon icon) {
  UINT flags = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;
  flags |= icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION;
  if (thread_shows_topmost_window()) flags |= MB_TOPMOST;
  MessageBoxW(nullptr, to_wide(text).c_str(), to_wide(title).c_str(), flags);
}

void Win32Platform::open_address(std::string_view address) {
  ShellExecuteW(nullptr, L"open", to_wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

namespace {

std::wstring known_folder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path) folder = path;
  CoTaskMemFree(path);
  return folder;
}

bool is_folder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring current_directory() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

}  // namespace

std::string Win32Platform::dialog_folder() {
  if (directory_chosen_) return to_utf8(current_directory());
  const std::wstring pictures = known_folder(FOLDERID_Pictures);
  return to_utf8(is_folder(pictures) ? pictures : known_folder(FOLDERID_Profile));
}

bool Win32Platform::set_current_directory(const std::string& folder) {
  if (!SetCurrentDirectoryW(to_wide(folder).c_str())) return false;
  directory_chosen_ = true;
  return true;
}

}  // namespace cp
