#pragma once

#include <windows.h>

#include <cstdint>

#include "core/model/value.h"

namespace cp {

// A stored colour (0x00BBGGRR, or the button-face marker) as Windows takes it: the marker is
// resolved each time, so that the current colour scheme's button face is used.
inline COLORREF resolved_colour(std::int32_t value) {
  const auto colour = static_cast<std::uint32_t>(value);
  return colour == kButtonFace ? GetSysColor(COLOR_BTNFACE) : colour & 0x00FFFFFF;
}

// A solid brush, deleted when this goes.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF colour) : brush_(CreateSolidBrush(colour)), colour_(colour) {}
  ~SolidBrush() {
    if (brush_) DeleteObject(brush_);
  }
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;

  HBRUSH handle() const { return brush_; }
  COLORREF colour() const { return colour_; }

 private:
  HBRUSH brush_;
  COLORREF colour_;
};

}  // namespace cp
