#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cp {

// How many bytes a UTF-8 text takes in GB18030, the encoding whose byte counts the edit
// boxes' length limits are given in: ASCII 1, any other character of the basic multilingual
// plane 2 (CJK is), anything beyond it 4. Invalid UTF-8 bytes count 1 each.
std::size_t gb18030_length(std::string_view utf8);

// Whether the text ends in the suffix, ASCII letters in any case (a file name's extension).
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix);

// The text's characters, each as its UTF-8 bytes; an invalid byte is a character of its own.
std::vector<std::string_view> characters(std::string_view utf8);

// What an edit box that holds at most `limit` GB18030 bytes (0: no limit) keeps when the user
// turns the text `accepted` into `input`: the piece typed or pasted in between is cut from its
// end, by whole characters, until the text fits; a text that fits comes back as it is. Nothing
// when no character of the piece fits (the edit is refused). `caret` is where the caret goes,
// after the piece kept, in UTF-16 units, which is what every front end's edit field counts in.
struct FittedText {
  std::string text;
  std::size_t caret = 0;
};
std::optional<FittedText> fit_edit(std::string_view accepted, std::string_view input,
                                   std::size_t limit);

}  // namespace cp
