#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace cp {

// An edit within an edit box's byte limit, in the UTF-16 of Windows' edit fields.
struct FittedEdit {
  std::wstring text;
  std::size_t caret = 0;  // after the inserted piece, in UTF-16 units
};

// The core's fit_edit (core/model/text.h) on the field's own text: the edit that turned
// `accepted` into `input`, with the inserted piece cut to the characters that still fit within
// `limit` bytes, or nothing when not one of them fits. A limit of 0 is no limit.
std::optional<FittedEdit> fit_to_limit(const std::wstring& accepted, const std::wstring& input,
                                       std::size_t limit);

}  // namespace cp
