#pragma once

#include <string>

#include "core/model/platform.h"

namespace cp {

// The platform layer of the page. The screen is the page's viewport; dialogs and message boxes
// are the page's own modal dialogs, the open dialog is the browser's file chooser; files the
// user gives the page (chosen, dropped, pasted) are known by names of the page's own and read by
// its decoding worker alone (web/runtime/page_elsewhere.h); a file written is handed to the
// browser as a download under its name; the clipboard and new tabs are the browser's.
class PagePlatform : public Platform {
 public:
  int screen_width() override;
  int screen_height() override;
  void message_box(std::string_view title, std::string_view text, MessageIcon icon) override;
  bool set_clipboard_text(std::string_view text) override;
  bool set_clipboard_picture(const decode::Picture& picture) override;
  // Whether the clipboard holds a picture is only known by reading it, which the browser allows
  // only when asked for the picture itself: the paste tries.
  bool clipboard_has_pictures() override { return true; }
  std::vector<PictureSource> clipboard_pictures() override;
  void open_address(std::string_view address) override;
  std::optional<std::string> file_dialog(const FileDialogRequest& request) override;
  std::string dialog_folder() override { return folder_; }
  bool set_current_directory(const std::string& folder) override;
  // A file the user gave the page, or one saved from it, by its own name.
  std::string file_label(const std::string& name) override;
  FileContent read_file_under(const std::string& name, const ReadRules& rules) override;
  std::string write_file(const std::string& name, std::span<const std::uint8_t> bytes) override;

 private:
  std::string folder_ = "/";
};

}  // namespace cp
