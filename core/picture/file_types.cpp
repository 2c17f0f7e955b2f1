/*
 * Maps file extensions to picture media types through kPictureFileTypes, and builds a browser
 * accept list from dialog filters. chooser_types splits each filter's patterns on ';' and
 * add_pattern turns each pattern into entries. TypeList keeps each entry once, in first-seen
 * order, and joins them with commas.
 */
#include "core/picture/file_types.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace cp {
namespace {

std::string lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Returns the table entry whose dotted, lower-case extension matches regardless of case, or
// nullptr when none does.
const PictureFileType* type_of_extension(std::string_view extension) {
  const std::string wanted = lower(extension);
  for (const PictureFileType& type : kPictureFileTypes) {
    if (type.extension == wanted) return &type;
  }
  return nullptr;
}

// Needed because ".jpg" and ".jpeg" both bring "image/jpeg", which must appear only once.
class TypeList {
 public:
  void add(std::string_view entry) {
    const std::string value(entry);
    if (std::find(seen_.begin(), seen_.end(), value) != seen_.end()) return;
    seen_.push_back(value);
  }
  void add_type(const PictureFileType& type) {
    add(type.media_type);
    add(type.extension);
  }
  std::string joined() const {
    std::string text;
    for (const std::string& entry : seen_) text += (text.empty() ? "" : ",") + entry;
    return text;
  }

 private:
  std::vector<std::string> seen_;
};

void add_pattern(TypeList& list, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") {
    for (const PictureFileType& type : kPictureFileTypes) list.add_type(type);
    return;
  }
  // Anything not of the form "*.ext" is ignored; substr(1) keeps the dot, so "*.JPG" gives ".jpg".
  if (pattern.rfind("*.", 0) != 0) return;
  const std::string extension = lower(pattern.substr(1));
  if (const PictureFileType* type = type_of_extension(extension)) {
    list.add_type(*type);
  } else {
    // An unknown extension is still offered, by its extension alone.
    list.add(extension);
  }
}

}  // namespace

std::string_view media_type_of(std::string_view file_name) {
  const auto dot = file_name.find_last_of('.');
  const PictureFileType* type =
      dot == std::string_view::npos ? nullptr : type_of_extension(file_name.substr(dot));
  return type ? type->media_type : "application/octet-stream";
}

// The descriptions are ignored: {"Pictures", "*.jpg;*.bmp"} gives
// "image/jpeg,.jpg,image/bmp,.bmp".
std::string chooser_types(const std::vector<std::pair<std::string, std::string>>& filters) {
  TypeList list;
  for (const auto& [description, patterns] : filters) {
    std::istringstream each(patterns);
    for (std::string pattern; std::getline(each, pattern, ';');) add_pattern(list, pattern);
  }
  return list.joined();
}

}  // namespace cp
