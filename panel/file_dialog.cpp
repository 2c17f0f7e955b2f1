/*
 * Reads a dialog element's properties from the host, turns them into a FileDialogRequest, shows
 * the platform's file dialog and writes the chosen name back into the element's file-name
 * property. The filter text is split into pairs by parse_filter before the request is built.
 */
#include "panel/file_dialog.h"

#include "app/model/properties.h"

namespace cp {
namespace {

// Drops trailing spaces, tabs and line ends; a text made only of those becomes empty.
std::string_view trimmed_right(std::string_view text) {
  const auto end = text.find_last_not_of(" \t\r\n");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Splits at "|"; UTF-8 never uses that byte inside a multibyte character.
std::vector<std::string_view> fields(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t bar = text.find('|'); bar != std::string_view::npos;
       bar = text.find('|', start)) {
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  // The part after the last bar is always added, so "a|b" gives two parts and an empty text gives
  // one empty part.
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> parse_filter(std::string_view filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const auto parts = fields(trimmed_right(filter));
  // Fields pair up in order: "Text|*.txt|All|*.*" gives (Text, *.txt) and (All, *.*); an unpaired
  // last field is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // "||": the list ends here
    pairs.emplace_back(std::string(parts[i]), std::string(parts[i + 1]));
  }
  return pairs;
}

bool open_file_dialog(Host& host, WindowNumber window, ElementNumber dialog) {
  namespace p = prop::dialog;
  const auto integer = [&](int property) {
    return as_int(host.read_property(window, dialog, property));
  };
  const auto text = [&](int property) {
    return as_text(host.read_property(window, dialog, property));
  };
  if (integer(p::kType) > 1) return false;  // font and help dialogs are not offered

  FileDialogRequest request;
  request.save = integer(p::kType) == 1;
  request.title = text(p::kTitle);
  request.filters = parse_filter(text(p::kFilter));
  // An initial filter index is passed only when there is a filter for it to point into.
  request.filter_index = request.filters.empty() ? 0 : integer(p::kInitialFilter);
  request.file_name = text(p::kFileName);
  request.file_must_exist = integer(p::kFileMustExist) != 0;
  request.overwrite_prompt = integer(p::kOverwritePrompt) != 0;

  const auto chosen = host.platform().file_dialog(request);
  // A cancelled dialog leaves the file-name property untouched and reports false.
  if (!chosen) return false;
  host.write_property(window, dialog, p::kFileName, *chosen);
  return true;
}

}  // namespace cp
