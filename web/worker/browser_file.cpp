/*
 * Reads the browser File through the worker's cpd_ calls and turns the page's -1 replies into the
 * file reader's error texts.
 */
#include "web/worker/browser_file.h"

#include <algorithm>
#include <cstdint>

#include "web/worker/worker_page.h"

namespace cp {

FileFacts BrowserFile::facts() {
  const double size = cpd_file_size();
  // A negative size means there is no File: it is reported as an empty regular file with the
  // NoSuchFile text.
  if (size < 0)
    return {.kind = FileKind::Regular,
            .size = 0,
            .error = std::string(text_of(FileReason::NoSuchFile))};
  return {.kind = FileKind::Regular, .size = static_cast<std::uint64_t>(size), .error = {}};
}

BytesRead BrowserFile::read(std::span<std::uint8_t> into) {
  // cpd_file_read takes an int count, so larger spans are read at most INT32_MAX bytes at a time.
  const auto count = static_cast<int>(std::min<std::size_t>(into.size(), INT32_MAX));
  const int got = cpd_file_read(into.data(), count);
  if (got < 0) return {.count = 0, .error = std::string(text_of(FileReason::ReadFailed))};
  return {.count = static_cast<std::size_t>(got), .error = {}};
}

}  // namespace cp
