#include "win32/cli/commands.h"

#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "program/cli/commands.h"
#include "program/cli/render_command.h"
#include "win32/platform/win32_platform.h"
#include "win32/runtime/win32_window_system.h"
#include "win32/text/wide_text.h"

namespace cp::cli {
namespace {

bool redirected(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program of the Windows subsystem has no console of its own: its messages go to the console
// it was started from (a Command Prompt's), unless its streams were sent elsewhere. Standard
// output is binary: `render -o -` writes a PNG there.
void attach_console() {
  const bool out = redirected(STD_OUTPUT_HANDLE);
  const bool err = redirected(STD_ERROR_HANDLE);
  if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
    SetConsoleOutputCP(CP_UTF8);  // the messages are UTF-8
  }
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace

std::vector<std::string> command_line_arguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; arguments && i < count; ++i) args.push_back(to_utf8(arguments[i]));
  LocalFree(arguments);
  return args;
}

int run_win32_command(const std::vector<std::string>& args) {
  attach_console();
  const int status = run_command(args, [](const RenderOptions& options) {
    Win32WindowSystem system;
    Win32Platform platform;
    return render(options, system, platform);
  });
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

}  // namespace cp::cli
