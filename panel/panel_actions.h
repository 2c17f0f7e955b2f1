#pragma once

#include <optional>

namespace cp {

class Program;

// Copies edit box `index` (0 to 3) of the control panel into the prompt character it controls.
std::optional<bool> mirror_prompt_at(Program& program, int index);

// Lets the user choose a picture file for slot `index` (0 to 7, reading order). A file that
// cannot be read or is no picture the program can show is refused with a message, and the slot
// keeps its picture.
std::optional<bool> change_picture_at(Program& program, int index);

// Exports the preview's composition as a 24-bit BMP file under a name the user chooses.
std::optional<bool> generate(Program& program);

template <int Index>
std::optional<bool> mirror_prompt(Program& program) {
  return mirror_prompt_at(program, Index);
}

template <int Index>
std::optional<bool> change_picture(Program& program) {
  return change_picture_at(program, Index);
}

}  // namespace cp
