// The program on Windows: the three declared windows on the Win32 window system, or a command.
#include <windows.h>

#include <ole2.h>

#include <string>
#include <vector>

#include "core/host/window_host.h"
#include "program/declarations/all_windows.h"
#include "program/names/preview_window.h"
#include "program/prepared/known_pictures.h"
#include "win32/cli/commands.h"
#include "win32/platform/win32_platform.h"
#include "win32/runtime/win32_window_system.h"

namespace {

// The program's own folder becomes the current directory, as the program has always started.
void enter_program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  const auto backslash = path.find_last_of(L'\\');
  if (backslash != std::wstring::npos) SetCurrentDirectoryW(path.substr(0, backslash).c_str());
}

int run_program() {
  enter_program_folder();
  const HRESULT ole = OleInitialize(nullptr);
  int exit_code = 0;
  {
    cp::Win32WindowSystem system;  // made before the host and gone after it
    cp::Win32Platform platform;
    // The declared pictures as the build prepared them: shown decoding nothing.
    const std::vector<cp::WindowDecl> windows = cp::with_known_pictures(cp::all_windows());
    cp::WindowHost program(system, platform, windows);
    system.may_end_session = [&program] { return program.may_end_session(); };
    exit_code = program.run(cp::preview_window::kWindow);
  }
  if (SUCCEEDED(ole)) OleUninitialize();
  return exit_code;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::vector<std::string> args = cp::cli::command_line_arguments();
  if (!args.empty()) return cp::cli::run_win32_command(args);
  return run_program();
}
