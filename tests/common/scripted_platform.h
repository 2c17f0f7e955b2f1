#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/model/platform.h"
#include "tests/common/memory_file.h"

namespace cp::testing {

// The platform layer for tests: dialogs answer from a script, and message boxes, the
// clipboard, opened addresses and written files are recorded.
class ScriptedPlatform : public Platform {
 public:
  struct Box {
    std::string title;
    std::string text;
    MessageIcon icon;
  };

  int width = 1366;
  int height = 768;

  std::vector<Box> boxes;
  std::function<void(const Box&)> while_box_is_up;  // runs inside message_box()

  std::string clipboard = "what was there before";
  bool clipboard_fails = false;
  std::vector<std::string> opened_addresses;

  std::deque<std::optional<std::string>> dialog_answers;  // nothing: the user cancels
  std::vector<FileDialogRequest> dialogs;
  std::string pictures = "/home/tester/图片";
  std::vector<std::string> current_directories;  // every folder made current, in order

  std::map<std::string, FileContent> files;  // what read_file finds and write_file leaves
  Platform* disk = nullptr;                  // when set, files are read from the disk through it
  std::string write_error;                   // non-empty: every write fails with it

  int screen_width() override { return width; }
  int screen_height() override { return height; }

  void message_box(std::string_view title, std::string_view text, MessageIcon icon) override {
    boxes.push_back({std::string(title), std::string(text), icon});
    if (while_box_is_up) while_box_is_up(boxes.back());
  }

  bool set_clipboard_text(std::string_view text) override {
    if (clipboard_fails) return false;
    clipboard = text;
    return true;
  }

  std::vector<PictureSource> clipboard_sources;  // what the clipboard offers as pictures
  std::optional<decode::Picture> clipboard_picture;

  bool set_clipboard_picture(const decode::Picture& picture) override {
    if (clipboard_fails) return false;
    clipboard_picture = picture;
    return true;
  }

  bool clipboard_has_pictures() override { return !clipboard_sources.empty(); }
  // Fetching the clipboard's pictures is what a paste does; the menu must not.
  int clipboard_fetches = 0;
  std::vector<PictureSource> clipboard_pictures() override {
    ++clipboard_fetches;
    return clipboard_sources;
  }

  void open_address(std::string_view address) override { opened_addresses.emplace_back(address); }

  std::optional<std::string> file_dialog(const FileDialogRequest& request) override {
    dialogs.push_back(request);
    if (dialog_answers.empty()) return std::nullopt;
    auto answer = dialog_answers.front();
    dialog_answers.pop_front();
    return answer;
  }

  std::string dialog_folder() override {
    return current_directories.empty() ? pictures : current_directories.back();
  }

  bool set_current_directory(const std::string& folder) override {
    current_directories.push_back(folder);
    return true;
  }

  // A scripted error comes as it is; bytes are read as a file with them would be.
  FileContent read_file_under(const std::string& name, const ReadRules& rules) override {
    if (disk) return disk->read_file_under(name, rules);
    const auto found = files.find(name);
    if (found == files.end()) return {{}, std::string(text_of(FileReason::NoSuchFile))};
    if (!found->second.error.empty()) return found->second;
    MemoryFile file(found->second.bytes);
    return read_file_whole(file, rules);
  }

  std::string write_file(const std::string& name, std::span<const std::uint8_t> bytes) override {
    if (!write_error.empty()) return write_error;
    files[name] = {{bytes.begin(), bytes.end()}, {}};
    return {};
  }
};

}  // namespace cp::testing
