#include "web/worker/browser_file.h"

#include <algorithm>

#include "web/worker/worker_page.h"

namespace cp {
namespace {

// What one slice reads: the browser makes a buffer of it before it is copied into place.
constexpr std::size_t kSlice = std::size_t{4} << 20;

}  // namespace

FileFacts BrowserFile::facts() {
  const double size = cpd_file_size();
  if (size < 0) return {.kind = FileKind::Regular, .size = 0, .error = std::string(text_of(FileReason::NoSuchFile))};
  return {.kind = FileKind::Regular, .size = static_cast<std::uint64_t>(size), .error = {}};
}

BytesRead BrowserFile::read(std::span<std::uint8_t> into) {
  const std::size_t count = std::min(into.size(), kSlice);
  const int got = cpd_file_read(static_cast<double>(offset_), into.data(), static_cast<int>(count));
  if (got < 0) return {.count = 0, .error = std::string(text_of(FileReason::ReadFailed))};
  offset_ += static_cast<std::uint64_t>(got);
  return {.count = static_cast<std::size_t>(got), .error = {}};
}

}  // namespace cp
