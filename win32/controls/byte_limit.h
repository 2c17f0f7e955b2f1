#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace cp {

// An edit within an edit box's byte limit (GB18030 bytes, as core/model/text.h counts them).
struct FittedEdit {
  std::wstring text;
  std::size_t caret = 0;  // after the inserted piece, in UTF-16 units
};

// The edit that turned `accepted` into `input` by replacing a part of it, with the inserted piece
// cut to the characters that still fit within `limit` bytes: a paste is shortened, not refused.
// Nothing when not one of its characters fits: the edit is refused and `accepted` stays. An
// input within the limit comes back as it is. A limit of 0 is no limit.
std::optional<FittedEdit> fit_to_limit(const std::wstring& accepted, const std::wstring& input,
                                       std::size_t limit);

}  // namespace cp
