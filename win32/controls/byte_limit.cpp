#include "win32/controls/byte_limit.h"

#include "core/model/text.h"
#include "win32/text/wide_text.h"

namespace cp {

// The core cuts the edit in UTF-8; a text that fits comes back as the very units it came in.
std::optional<FittedEdit> fit_to_limit(const std::wstring& accepted, const std::wstring& input,
                                       std::size_t limit) {
  const std::string typed = to_utf8(input);
  const auto fitted = fit_edit(to_utf8(accepted), typed, limit);
  if (!fitted) return std::nullopt;
  return FittedEdit{fitted->text == typed ? input : to_wide(fitted->text), fitted->caret};
}

}  // namespace cp
