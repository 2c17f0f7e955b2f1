/*
 * Shows the file dialog that a common-dialog control describes, and writes the chosen path back
 * into it. DialogProperties binds the host, window and control, so each read names only a
 * property. dialog_request turns those properties into a FileDialogRequest, with parse_filter
 * splitting the filter text through trimmed_right and fields. open_file_dialog hands the request
 * to the platform and stores the result.
 */
#include "program/panel/file_dialog.h"

#include <filesystem>

#include "core/model/properties.h"

namespace cp {
namespace {

namespace p = prop::dialog;

// find_last_not_of gives npos for empty or all-blank text, which yields an empty view. "a|b \r\n"
// becomes "a|b".
std::string_view trimmed_right(std::string_view text) {
  const auto end = text.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Splits at "|"; UTF-8 never uses that byte inside a multibyte character.
std::vector<std::string_view> fields(std::string_view text) {
  // There is always one more part than there are bars. "a|b|" gives "a", "b" and ""; an empty text
  // gives one empty part.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t bar = text.find('|'); bar != std::string_view::npos;
       bar = text.find('|', start)) {
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Holds the host by reference, so it must not outlive the call that made it.
struct DialogProperties {
  Host& host;
  WindowNumber window;
  ElementNumber dialog;

  int integer(int property) const { return as_int(host.read_property(window, dialog, property)); }
  bool truth(int property) const { return integer(property) != 0; }
  std::string text(int property) const {
    return as_text(host.read_property(window, dialog, property));
  }
};

FileDialogRequest dialog_request(const DialogProperties& properties, Platform& platform) {
  FileDialogRequest request;
  // Type 1 asks for a save dialog. open_file_dialog has already turned away types above 1, so
  // anything else here opens.
  request.save = properties.integer(p::kType) == 1;
  request.title = properties.text(p::kTitle);
  request.filters = parse_filter(properties.text(p::kFilter));
  // The initial filter is read only when the filter text gave at least one pair.
  request.filter_index = request.filters.empty() ? 0 : properties.integer(p::kInitialFilter);
  request.file_name = properties.text(p::kFileName);
  request.initial_directory = properties.text(p::kInitialDirectory);
  if (request.initial_directory.empty()) request.initial_directory = platform.dialog_folder();
  request.default_extension = properties.text(p::kDefaultExtension);
  request.create_prompt = properties.truth(p::kPromptToCreate);
  request.file_must_exist = properties.truth(p::kFileMustExist);
  request.overwrite_prompt = properties.truth(p::kOverwritePrompt);
  request.path_must_exist = properties.truth(p::kPathMustExist);
  return request;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> parse_filter(std::string_view filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const auto parts = fields(trimmed_right(filter));
  // Pairs are taken two parts at a time, so a final description with no pattern is dropped.
  // "A|*.a|B" gives one pair.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // "||": the list ends here
    pairs.emplace_back(std::string(parts[i]), std::string(parts[i + 1]));
  }
  return pairs;
}

bool open_file_dialog(Host& host, WindowNumber window, ElementNumber dialog) {
  const DialogProperties properties{host, window, dialog};
  // Rejected types return false before anything is read or written.
  if (properties.integer(p::kType) > 1) return false;  // font and help dialogs are not offered
  Platform& platform = host.platform();
  const auto chosen = platform.file_dialog(dialog_request(properties, platform));
  if (!chosen) return false;
  host.write_property(window, dialog, p::kFileName, *chosen);
  // The chosen file's folder becomes current: the next dialog without a file opens there.
  if (properties.integer(p::kKeepCurrentDirectory) == 0) {
    // The folder comes from the chosen path itself, e.g. "C:\x\a.png" makes "C:\x" current.
    platform.set_current_directory(std::filesystem::path(*chosen).parent_path().string());
  }
  return true;
}

}  // namespace cp
