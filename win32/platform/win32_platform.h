#pragma once

#include <windows.h>

#include "core/model/platform.h"

namespace cp {

// The platform layer on the Win32 API, every call the wide-character one: the only code that
// opens dialogs and message boxes, touches the clipboard, the browser, the screen and files.
class Win32Platform : public Platform {
 public:
  int screen_width() override;
  int screen_height() override;
  void message_box(std::string_view title, std::string_view text, MessageIcon icon) override;
  bool set_clipboard_text(std::string_view text) override;
  bool set_clipboard_picture(const decode::Picture& picture) override;
  bool clipboard_has_pictures() override;
  std::vector<PictureSource> clipboard_pictures() override;
  void open_address(std::string_view address) override;
  std::optional<std::string> file_dialog(const FileDialogRequest& request) override;
  std::string dialog_folder() override;
  bool set_current_directory(const std::string& folder) override;
  FileContent read_file_under(const std::string& name, const ReadRules& rules) override;
  std::string write_file(const std::string& name, std::span<const std::uint8_t> bytes) override;

 private:
  bool directory_chosen_ = false;  // the folder the program started in is not the user's
};

// The window that a dialog or a box of the program opens over: the thread's active window, else
// a shown window of the thread that stays on top (an unowned box would go below it, out of
// sight while it holds the program's input); none when there is neither.
HWND dialog_owner();

}  // namespace cp
