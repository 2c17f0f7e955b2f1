#pragma once

#include <windows.h>

#include "core/host/rendering.h"

namespace cp {

// The control with everything on it painted afresh into a picture of its size times the scale,
// by the same painting code as the screen: each control paints into a memory bitmap, its
// children over it, bottom of the stacking order first, each clipped by its container. What
// covers it on the screen, and the screen's own scale, play no part. The pictures of picture
// boxes are waited for. When one of them could not be prepared, Windows gives no memory bitmap
// (as Wine does without a display), or the pixels cannot be had, the reason comes back
// instead, so that no picture is passed off as the composition that is not. The result is
// opaque.
Rendering render_control(HWND control, double scale);

}  // namespace cp
