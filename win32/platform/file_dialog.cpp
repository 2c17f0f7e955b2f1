#include <windows.h>

#include <commdlg.h>

#include "win32/platform/thread_windows.h"
#include "win32/platform/win32_platform.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// Room for a long path; the dialog refuses a longer name itself.
constexpr std::size_t kFileBufferSize = 32768;

// What the hook needs of the request to decide about a confirmed name.
struct Completion {
  std::wstring extension;  // with its dot; empty when the dialog completes nothing
  bool overwrite_prompt = false;
  std::wstring title;
};

bool ends_with_ignoring_case(std::wstring_view name, std::wstring_view suffix) {
  if (name.size() < suffix.size()) return false;
  return CompareStringOrdinal(name.data() + (name.size() - suffix.size()),
                              static_cast<int>(suffix.size()), suffix.data(),
                              static_cast<int>(suffix.size()), TRUE) == CSTR_EQUAL;
}

bool file_exists(const std::wstring& name) {
  return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring file_part(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The name that the save dialog confirmed, completed with the default extension unless it ends
// in it already (the dialog itself adds it only to a name without any extension), and the
// overwrite question asked about that completed name: the file written is the one asked about.
// False keeps the dialog open.
bool accept_name(HWND dialog, OPENFILENAMEW& request, const Completion& completion) {
  std::wstring name = request.lpstrFile;
  if (!completion.extension.empty() && !ends_with_ignoring_case(name, completion.extension)) {
    name += completion.extension;
    if (name.size() >= request.nMaxFile) return false;
    name.copy(request.lpstrFile, name.size());
    request.lpstrFile[name.size()] = L'\0';
  }
  if (!completion.overwrite_prompt || !file_exists(name)) return true;
  const std::wstring question = file_part(name) + L" 已存在。\n要替换它吗?";
  return MessageBoxW(dialog, question.c_str(), completion.title.c_str(),
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// An Explorer-style hook: the child dialog that it runs in gets the request at its creation,
// and the confirmation of a name (CDN_FILEOK) asks accept_name first.
UINT_PTR CALLBACK dialog_hook(HWND child, UINT message, WPARAM, LPARAM l_param) {
  if (message == WM_INITDIALOG) {
    const auto* request = reinterpret_cast<const OPENFILENAMEW*>(l_param);
    SetWindowLongPtrW(child, GWLP_USERDATA, request->lCustData);
    return TRUE;
  }
  if (message != WM_NOTIFY) return 0;
  const auto* notification = reinterpret_cast<const OFNOTIFYW*>(l_param);
  if (notification->hdr.code != CDN_FILEOK) return 0;
  const auto* completion =
      reinterpret_cast<const Completion*>(GetWindowLongPtrW(child, GWLP_USERDATA));
  if (!completion || accept_name(GetParent(child), *notification->lpOFN, *completion)) return 0;
  SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);  // the name is refused: the dialog stays
  return 1;
}

// Descriptions and patterns, each ended by a NUL, the list by one more.
std::wstring filter_list(const FileDialogRequest& request) {
  std::wstring list;
  for (const auto& [description, pattern] : request.filters) {
    list += to_wide(description) + L'\0' + to_wide(pattern) + L'\0';
  }
  return list.empty() ? list : list + L'\0';
}

DWORD dialog_flags(const FileDialogRequest& request) {
  // The current directory is the handler's to change (set_current_directory), not the
  // dialog's. A save dialog asks its overwrite question in the hook, about the completed name,
  // and has no file that must exist.
  DWORD flags =
      OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_NOCHANGEDIR;
  if (request.create_prompt) flags |= OFN_CREATEPROMPT;
  if (request.file_must_exist && !request.save) flags |= OFN_FILEMUSTEXIST;
  if (request.overwrite_prompt && !request.save) flags |= OFN_OVERWRITEPROMPT;
  if (request.path_must_exist) flags |= OFN_PATHMUSTEXIST;
  return flags;
}

}  // namespace

std::optional<std::string> Win32Platform::file_dialog(const FileDialogRequest& request) {
  const std::wstring title = to_wide(request.title);
  const std::wstring filters = filter_list(request);
  const std::wstring folder = to_wide(request.initial_directory);
  const std::wstring extension = to_wide(request.default_extension);
  const Completion completion{
      .extension = request.save && !extension.empty() ? L"." + extension : std::wstring(),
      .overwrite_prompt = request.save && request.overwrite_prompt,
      .title = title.empty() ? std::wstring(L"另存为") : title};
  std::vector<wchar_t> file(kFileBufferSize, L'\0');
  const std::wstring current = to_wide(request.file_name).substr(0, file.size() - 1);
  current.copy(file.data(), current.size());

  HWND owner = dialog_owner();
  HWND focus = GetFocus();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.empty() ? nullptr : filters.c_str();
  dialog.nFilterIndex =
      filters.empty() ? 0 : static_cast<DWORD>(std::max(request.filter_index, 0) + 1);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  dialog.Flags = dialog_flags(request);
  dialog.lCustData = reinterpret_cast<LPARAM>(&completion);
  dialog.lpfnHook = dialog_hook;
  bool chosen = false;
  {
    const OtherWindowsDisabled others(owner);
    chosen = request.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  }
  if (focus && IsWindow(focus)) SetFocus(focus);
  if (!chosen) return std::nullopt;
  return to_utf8(file.data());
}

}  // namespace cp
