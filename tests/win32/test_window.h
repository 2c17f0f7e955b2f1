#pragma once

#include <windows.h>

namespace cp {

// A top-level window that is never shown, to make controls on: it hands its children's
// notifications back to them, as every window of the program does.
class TestWindow {
 public:
  TestWindow(int width, int height);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// Runs the messages that wait for the calling thread, the picture pipeline's reports among them.
void pump_messages();

// A 32-bit top-down memory bitmap selected into a memory device context, filled with a colour.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height, COLORREF fill);
  ~MemoryCanvas();
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_; }
  // The pixel as 0x00RRGGBB.
  unsigned pixel(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  const unsigned* bits_ = nullptr;
};

}  // namespace cp
