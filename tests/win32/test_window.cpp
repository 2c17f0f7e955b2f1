/*
 * Helpers for control tests. A hidden top-level window whose procedure first offers each message
 * to reflect_to_child, so a child control's notifications come back to that control, and gives the
 * rest to DefWindowProcW. A pump that drains the thread's message queue. A memory canvas: a 32-bit
 * top-down DIB section selected into a memory DC and filled with one colour, whose pixels are read
 * straight from the bits.
 */
#include "test_window.h"

#include "win32/controls/control_window.h"
#include "win32/platform/window_class.h"

namespace cp {
namespace {

LRESULT CALLBACK test_window_procedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  LRESULT reflected = 0;
  // reflect_to_child returns true when it handled the message and leaves the result in
  // `reflected`.
  if (reflect_to_child(message, w_param, l_param, reflected)) return reflected;
  return DefWindowProcW(window, message, w_param, l_param);
}

}  // namespace

TestWindow::TestWindow(int width, int height) {
  register_window_class({.name = L"CaptchaPrankTestWindow",
                         .procedure = test_window_procedure,
                         .background = GetSysColorBrush(COLOR_BTNFACE)});
  window_ = CreateWindowExW(0, L"CaptchaPrankTestWindow", L"test", WS_OVERLAPPEDWINDOW, 0, 0, width,
                            height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  if (window_) DestroyWindow(window_);
}

void pump_messages() {
  MSG message;
  // PeekMessageW returns at once when the queue is empty, so the loop ends instead of waiting for
  // more messages.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

MemoryCanvas::MemoryCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows top-down, so row y starts at y times the width in `bits_`, as
  // pixel() assumes.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<const unsigned*>(bits);
  previous_ = SelectObject(dc_, bitmap_);
  const RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
  // GDI may batch drawing calls; the flush puts the fill into the bits before anyone reads them
  // directly.
  GdiFlush();
}

MemoryCanvas::~MemoryCanvas() {
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

unsigned MemoryCanvas::pixel(int x, int y) const {
  GdiFlush();
  // The 32-bit BI_RGB bytes are blue, green, red, unused; read as a little-endian unsigned they
  // give 0xXXRRGGBB, and the mask clears the unused top byte.
  return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x] & 0xFFFFFF;
}

}  // namespace cp
