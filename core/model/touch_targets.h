#pragma once

#include <span>
#include <vector>

#include "core/model/declaration.h"

namespace cp {

// The least a finger can reliably touch, across and down, in CSS pixels of the screen.
inline constexpr int kTouchTargetSize = 44;

// The touch target size in a window's own units where the page shows the window `permille`
// thousandths of its size (a window wider than the screen is shown smaller): never less than
// kTouchTargetSize on the screen.
int touch_goal(int permille);

// Where a finger can touch each control (places in the client area's units): the control's own
// place grown on its sides until it is `goal` across and down, as far as there is room. The
// room ends at the client area's edges and, between two controls, halfway across the gap along
// the axis that parts them most, or further where the other lacks less than its half of the
// goal, so that no two targets overlap (controls that overlap already part on no axis and limit
// each other nowhere). A side that has no room leaves the growth to the opposite side.
std::vector<Place> touch_targets(std::span<const Place> controls, int client_width,
                                 int client_height, int goal);

}  // namespace cp
