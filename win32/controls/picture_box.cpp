/*
 * A custom child window that shows a picture prepared by its `BoxPicture`. The box gives
 * `BoxPicture` a callback returning its current `Look` (size in units, display mode, background,
 * scaling and scale ratios) and a callback that invalidates the window when new pixels are ready.
 * `paint` fills the background, then puts the `BoxPicture`'s current pixels on the device: one to
 * one when exact, stretched otherwise. Changes of background, mode or size invalidate the window,
 * so the next paint builds a fresh look.
 */
#include "win32/controls/picture_box.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "win32/controls/border_style.h"
#include "win32/platform/window_class.h"

namespace cp {
namespace {

constexpr wchar_t kClassName[] = L"CaptchaPrankPictureBox";

// Rounds units to device pixels; for example, 10 units at 1.25 is 12.5 and becomes 13.
int device(int units, double scale) { return static_cast<int>(std::lround(units * scale)); }

std::uint32_t to_rgb(COLORREF colour) {
  // A COLORREF keeps red in its low byte; this repacks the colour as 0xRRGGBB.
  return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 |
         GetBValue(colour);
}

BITMAPINFO top_down_bitmap(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run top-down, in the order the pixel buffer holds them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// HALFTONE's averaging on a true-colour display, nearest pixels on 16 bits or less.
Scaling display_scaling() {
  HDC screen = GetDC(nullptr);
  // Bits per pixel times planes; 24 or 32 gives averaging, while 16 or less gives nearest pixels.
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits > 16 ? Scaling::Averaging : Scaling::Nearest;
}

}  // namespace

PictureBox::PictureBox(HWND parent, DecodeQueue& pipeline)
    : picture_(
          pipeline, [this] { return look(); },
          [this] {
            // The window is created only in the constructor body, after `picture_`, so this guard
            // covers a call that comes before it exists.
            if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
          }),
      background_(std::make_unique<SolidBrush>(resolved_colour(background_value_))) {
  register_window_class({.name = kClassName, .procedure = procedure, .style = CS_DBLCLKS});
  create_child(this, kClassName, WS_EX_CONTROLPARENT, WS_CLIPSIBLINGS, parent);
}

void PictureBox::set_background(std::int32_t colour) {
  background_value_ = colour;
  background_ = std::make_unique<SolidBrush>(resolved_colour(colour));
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void PictureBox::set_display_mode(DisplayMode mode) {
  // Setting the same mode again causes no repaint.
  if (mode == mode_) return;
  mode_ = mode;
  InvalidateRect(hwnd(), nullptr, FALSE);
  // `UpdateWindow` repaints at once rather than waiting for the next WM_PAINT.
  UpdateWindow(hwnd());
}

void PictureBox::set_border_style(int style) {
  // Out-of-range styles are clamped; for example, 7 becomes 5 and -1 becomes 0.
  border_style_ = std::clamp(style, 0, 5);
  apply_border_style(hwnd(), border_style_);
}

// The look that the box is painted in now: prepared for its monitor's scale and for 1, a
// rendering's.
Look PictureBox::look() const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  const double ratio = scale();
  // The client size is divided back into units; for example, 250 pixels at ratio 1.25 gives width
  // 200.
  Look look{.mode = mode_,
            .width = static_cast<int>(std::lround(client.right / ratio)),
            .height = static_cast<int>(std::lround(client.bottom / ratio)),
            .background_rgb = to_rgb(resolved_colour(background_value_)),
            .scaling = display_scaling(),
            .ratios = {1.0}};
  // At ratio 1 the list is just {1}. Otherwise the monitor's ratio comes first, for example {1.25,
  // 1}.
  if (ratio != 1.0) look.ratios.insert(look.ratios.begin(), ratio);
  return look;
}

void PictureBox::paint(HDC dc, double scale) {
  const Look shown = look();
  // The fill covers the look's size converted to device pixels at the scale being painted.
  const RECT client{0, 0, device(shown.width, scale), device(shown.height, scale)};
  FillRect(dc, &client, background_->handle());
  const BoxDrawing drawing = picture_.drawing(scale);
  const PixelsView& pixels = drawing.pixels;
  // With nothing prepared, only the background is painted.
  if (pixels.empty() || pixels.width <= 0 || pixels.height <= 0) return;
  const BITMAPINFO info = top_down_bitmap(pixels.width, pixels.height);
  const int x = device(drawing.place.x, scale);
  const int y = device(drawing.place.y, scale);
  // Display pixels are what a 32-bit device-independent bitmap holds.
  const std::uint8_t* bits = pixels.bgrx.data();
  // Exact pixels already match the device size and are copied without scaling.
  if (drawing.exact) {
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(pixels.width), static_cast<DWORD>(pixels.height),
                      0, 0, 0, static_cast<UINT>(pixels.height), bits, &info, DIB_RGB_COLORS);
    return;
  }
  // Pixels made for another look, until the box has prepared them anew.
  SetStretchBltMode(dc, HALFTONE);
  // HALFTONE stretching needs the brush origin reset after the mode is set.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, x, y, device(drawing.place.width, scale), device(drawing.place.height, scale),
                0, 0, pixels.width, pixels.height, bits, &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT PictureBox::handle(UINT message, WPARAM w_param, LPARAM l_param) {
  // The look depends on the client size, so any resize invalidates the whole box before the usual
  // handling.
  if (message == WM_SIZE) InvalidateRect(hwnd(), nullptr, FALSE);
  return CustomControl::handle(message, w_param, l_param);
}

}  // namespace cp
