#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/decode/decode.h"

namespace cp {

enum class MessageIcon { Information, Error };

// What a file dialog is asked for; texts in the program's encoding (UTF-8).
struct FileDialogRequest {
  bool save = false;
  std::string title;                                         // empty: the desktop's own title
  std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
  int filter_index = 0;                                      // 0-based
  std::string file_name;          // the last confirmed path: the dialog opens in its folder
  std::string initial_directory;  // where the dialog opens when file_name names no folder
  // Without the dot. A save dialog gives it to every name that does not end in it (any letter
  // case), so that its overwrite question concerns the file that is written; an open dialog
  // gives it to a name typed without any extension.
  std::string default_extension;
  bool create_prompt = false;  // asks before a file that does not exist is chosen
  bool file_must_exist = false;
  bool overwrite_prompt = false;
  bool path_must_exist = false;  // refuses a name in a folder that does not exist
};

// A picture that comes from outside the file dialogs: a file dropped or pasted by its name, or
// picture data without a file (from a browser or an image viewer), as encoded bytes or as
// pixels.
struct PictureSource {
  std::string file_name;                  // empty for data without a file
  std::vector<std::uint8_t> bytes;        // encoded data, when there is no file
  std::optional<decode::Picture> pixels;  // or pixels, when there is neither
  decode::ShownWithin shown;              // what it is decoded for (nothing: its own size)
};

// The whole content of a file, or why it could not be had.
struct FileContent {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty on success
};

// What read_file takes without rules of its own: more than any file the program reads.
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t{1} << 30;

// What a read refuses before reading a file whole: a file larger than max_bytes, and one whose
// first bytes (first_bytes of them, fewer in a shorter file) `refuse` gives a reason against.
struct ReadRules {
  std::uint64_t max_bytes = 0;
  std::size_t first_bytes = 0;
  std::function<std::string(std::span<const std::uint8_t> first)> refuse;  // empty: go on
};

// Everything the program does to the desktop goes through here, so that tests can replace it
// with a scripted stand-in.
class Platform {
 public:
  virtual ~Platform() = default;

  // The primary screen's size in pixels, read anew at every call.
  virtual int screen_width() = 0;
  virtual int screen_height() = 0;

  // A blocking message box with one OK button, modal to every window of the program.
  virtual void message_box(std::string_view title, std::string_view text, MessageIcon icon) = 0;

  // Replaces the clipboard's whole content by the text; false when it could not.
  virtual bool set_clipboard_text(std::string_view text) = 0;

  // Replaces the clipboard's whole content by the picture (opaque, RGBA rows); false when it
  // could not.
  virtual bool set_clipboard_picture(const decode::Picture& picture) = 0;

  // Whether the clipboard holds local files or picture data, by its formats alone: nothing is
  // fetched or converted to tell.
  virtual bool clipboard_has_pictures() = 0;
  // The pictures on the clipboard: the local files it holds, or its picture data (as it comes
  // when encoded, else as pixels); none when it holds neither.
  virtual std::vector<PictureSource> clipboard_pictures() = 0;

  // Opens the address with the desktop's default handler (a web browser).
  virtual void open_address(std::string_view address) = 0;

  // A modal file dialog: the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> file_dialog(const FileDialogRequest& request) = 0;

  // Where a file dialog opens when nothing names a folder: the folder that
  // set_current_directory last made current, before that the user's Pictures folder (the home
  // folder when there is none), never the folder that the program was started in.
  virtual std::string dialog_folder() = 0;
  // Makes the folder the process's current directory; false when it could not.
  virtual bool set_current_directory(const std::string& folder) = 0;

  // How a message names a file by the name the program knows it by: the desktop's files by
  // their paths; where those are the front end's own (the page's), by the names the user knows.
  virtual std::string file_label(const std::string& name) { return name; }

  // Reads a regular file whole under the rules; safe to call from any thread. Anything else (a
  // folder, a pipe, a device) is refused without being opened in a way that can block, and a file
  // that the rules refuse is not read beyond its first bytes. Running out of memory is a refusal
  // like any other. A front end opens the file and hands it to read_file_into
  // (core/model/file_reading.h), which holds the rules.
  virtual FileContent read_file_under(const std::string& name, const ReadRules& rules) = 0;

  // Any regular file up to kMaxReadBytes.
  FileContent read_file(const std::string& name) {
    return read_file_under(name, {.max_bytes = kMaxReadBytes, .first_bytes = 0, .refuse = {}});
  }

  // Writes the file whole or not at all: an existing file is replaced only by a complete new
  // one. Returns the error text, empty on success.
  virtual std::string write_file(const std::string& name, std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace cp
