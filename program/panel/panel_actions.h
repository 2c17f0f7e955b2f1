#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/host.h"

namespace cp {

// Copies the edit box that fired into the prompt character that it types.
std::optional<bool> mirror_prompt(Host& host, ElementNumber edit_box);

// Lets the user choose a picture file for the slot of the button that fired. The picture is
// decoded off the user-interface thread; a file that cannot be read or is no picture the
// program can show is refused with a message, and the slot keeps its picture.
std::optional<bool> change_picture(Host& host, ElementNumber button);

// Exports the preview's composition as a 24-bit BMP file under a name the user chooses.
std::optional<bool> generate(Host& host, ElementNumber fired);

// The suffix (".bmp") appended unless the name already ends in it, in any letter case.
std::string with_suffix(std::string name, std::string_view suffix);
inline std::string export_name(std::string name) { return with_suffix(std::move(name), ".bmp"); }

}  // namespace cp
