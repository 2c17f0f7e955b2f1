/*
 * Renders a control window and its shown descendants into a 32-bit top-down DIB section at a
 * chosen scale. render_control first lets each shown picture box finish its picture. It then sizes
 * the bitmap from the window rectangle, divided by the window's own scale and multiplied by the
 * requested one, and fills it white. paint_tree walks the tree recursively: WM_PRINT draws the
 * frame, the ControlWindow paints the clipped client area, and children are placed by their
 * positions converted the same way. The BGRX pixels are finally copied and reordered into an
 * opaque picture.
 */
#include "win32/runtime/render.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "core/picture/pixel_order.h"
#include "win32/controls/control_window.h"
#include "win32/controls/picture_box.h"

namespace cp {
namespace {

// Rounds to nearest, so 15 units at scale 1.25 is 18.75, giving 19 pixels.
int device(double units, double scale) { return static_cast<int>(std::lround(units * scale)); }

bool shown(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The children of a window from the bottom of the stacking order to the top.
std::vector<HWND> children_bottom_first(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  // GetWindow walks from the top of the stacking order down, so the list is reversed. The bottom
  // child is then painted first and upper ones cover it.
  return {children.rbegin(), children.rend()};
}

bool finish_pictures(HWND window, double scale) {
  bool finished = true;
  // Only a window whose ControlWindow is a PictureBox finishes a picture; any other window just
  // passes the call on to its children.
  if (auto* box = dynamic_cast<PictureBox*>(ControlWindow::of(window))) {
    finished = box->finish(scale);
  }
  for (HWND child : children_bottom_first(window)) {
    // The call stands before && so every shown child is still visited after an earlier failure.
    if (shown(child)) finished = finish_pictures(child, scale) && finished;
  }
  return finished;
}

// Where the client area of a window lies within its window rectangle, in units.
POINT client_offset(HWND window, double own_scale) {
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  // Divides the device-pixel offset by the window's own scale, so a 3-pixel frame at 1.5 becomes 2
  // units.
  return {static_cast<LONG>(std::lround((client.x - outer.left) / own_scale)),
          static_cast<LONG>(std::lround((client.y - outer.top) / own_scale))};
}

// Paints the window whose outer top-left corner is at `at` (device pixels), and its children.
void paint_tree(HDC dc, HWND window, POINT at, double scale) {
  ControlWindow* control = ControlWindow::of(window);
  if (!control) return;
  const double own = control->scale();
  // The saved state lets RestoreDC undo this window's viewport origin and clip, so its siblings
  // are painted against the caller's settings.
  const int saved = SaveDC(dc);
  SetViewportOrgEx(dc, at.x, at.y, nullptr);
  // PRF_NONCLIENT asks only for the non-client area; the client area is painted below by the
  // control.
  SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);  // the frame
  const POINT offset = client_offset(window, own);
  const POINT client_at{at.x + device(offset.x, scale), at.y + device(offset.y, scale)};
  const RECT client = control->client_at(scale);
  SetViewportOrgEx(dc, client_at.x, client_at.y, nullptr);
  // Children are painted while this clip is still in force, so each one is cut by its container.
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  control->paint(dc, scale);
  for (HWND child : children_bottom_first(window)) {
    if (!shown(child)) continue;
    RECT place{};
    GetWindowRect(child, &place);
    // Turns the child's screen rectangle into the window's client coordinates. It is then divided
    // by own to get units before scaling.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    paint_tree(dc, child,
               {client_at.x + device(place.left / own, scale),
                client_at.y + device(place.top / own, scale)},
               scale);
  }
  RestoreDC(dc, saved);
}

}  // namespace

Rendering render_control(HWND window, double scale) {
  ControlWindow* control = ControlWindow::of(window);
  if (!control) return RenderFailure::NoDrawingSurface;
  if (!finish_pictures(window, scale)) return RenderFailure::PictureNotPrepared;
  RECT outer{};
  GetWindowRect(window, &outer);
  const double own = control->scale();
  // A window 200 pixels wide at its own scale 2.0, rendered at 1.0, gives a 100-pixel-wide bitmap.
  const int width = device((outer.right - outer.left) / own, scale);
  const int height = device((outer.bottom - outer.top) / own, scale);
  if (width <= 0 || height <= 0) return RenderFailure::NoDrawingSurface;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The negative height makes a top-down DIB, so the first row in bits is the picture's top row.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Without a display driver (Wine with no X server) there is no device context to draw in.
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return RenderFailure::NoDrawingSurface;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    DeleteDC(dc);
    return RenderFailure::OutOfMemory;
  }
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  paint_tree(dc, window, {0, 0}, scale);
  // Makes sure GDI has finished drawing before bits is read directly.
  GdiFlush();

  // Stays OutOfMemory if copying the pixels throws bad_alloc.
  Rendering rendered = RenderFailure::OutOfMemory;
  try {
    decode::Picture picture{.width = width, .height = height, .has_alpha = false};
    const auto* bgrx = static_cast<const std::uint8_t*>(bits);
    // Multiplying in size_t keeps large dimensions from overflowing int.
    picture.rgba.assign(bgrx, bgrx + static_cast<std::size_t>(width) * height * 4);
    swap_pixel_order(picture.rgba);
    rendered = std::move(picture);
  } catch (const std::bad_alloc&) {
  }
  // The previous bitmap is selected back before the DIB section is deleted, since a bitmap still
  // selected into a DC is not deleted.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return rendered;
}

}  // namespace cp
