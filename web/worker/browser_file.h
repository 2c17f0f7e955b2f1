#pragma once

#include <cstdint>

#include "core/model/file_reading.h"

namespace cp {

// The browser File that the page handed its decoding worker, read there as a stream: its size is
// the File's own, known before a byte is read, and each slice goes straight into the place the
// reader asks for.
class BrowserFile : public OpenedFile {
 public:
  FileFacts facts() override;
  BytesRead read(std::span<std::uint8_t> into) override;
};

}  // namespace cp
