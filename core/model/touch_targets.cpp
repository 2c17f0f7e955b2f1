#include "core/model/touch_targets.h"

#include <algorithm>

namespace cp {
namespace {

// How far a control may grow on each side.
struct Room {
  int left, top, right, bottom;
};

int right_of(const Place& place) { return place.left + place.width; }
int bottom_of(const Place& place) { return place.top + place.height; }

Room room_in_client(const Place& place, int client_width, int client_height) {
  return {std::max(place.left, 0), std::max(place.top, 0),
          std::max(client_width - right_of(place), 0),
          std::max(client_height - bottom_of(place), 0)};
}

// The gap between two spans [a_start, a_end) and [b_start, b_end); negative where they overlap.
int gap(int a_start, int a_end, int b_start, int b_end) {
  return std::max(b_start - a_end, a_start - b_end);
}

// Parts the two along the axis with the wider gap: each may grow into its half of it, and into
// the part of the other's half that the other, already nearer the goal, never takes (a control
// grows on one side by at most what it lacks of the goal).
void part(const Place& a, Room& room_a, const Place& b, Room& room_b, int goal) {
  const int across = gap(a.left, right_of(a), b.left, right_of(b));
  const int down = gap(a.top, bottom_of(a), b.top, bottom_of(b));
  if (across < 0 && down < 0) return;
  const bool along_x = across >= down;
  const int width = std::max(across, down);
  const int a_lacks = std::max(goal - (along_x ? a.width : a.height), 0);
  const int b_lacks = std::max(goal - (along_x ? b.width : b.height), 0);
  const int a_half = width / 2;
  const int b_half = width - a_half;
  const bool a_first = along_x ? a.left < b.left : a.top < b.top;
  int& a_side =
      along_x ? (a_first ? room_a.right : room_a.left) : (a_first ? room_a.bottom : room_a.top);
  int& b_side =
      along_x ? (a_first ? room_b.left : room_b.right) : (a_first ? room_b.top : room_b.bottom);
  a_side = std::min(a_side, width - std::min(b_lacks, b_half));
  b_side = std::min(b_side, width - std::min(a_lacks, a_half));
}

// The growth on the two sides of one axis: half each where there is room, the rest to the other
// side where one has less.
std::pair<int, int> grow(int size, int goal, int before_room, int after_room) {
  const int wanted = std::max(goal - size, 0);
  const int before = std::min(before_room, std::max(wanted - wanted / 2, wanted - after_room));
  const int after = std::min(after_room, wanted - before);
  return {before, after};
}

}  // namespace

int touch_goal(int permille) {
  if (permille <= 0) return kTouchTargetSize;
  return (kTouchTargetSize * 1000 + permille - 1) / permille;
}

std::vector<Place> touch_targets(std::span<const Place> controls, int client_width,
                                 int client_height, int goal) {
  std::vector<Room> rooms;
  for (const Place& place : controls) {
    rooms.push_back(room_in_client(place, client_width, client_height));
  }
  for (std::size_t a = 0; a < controls.size(); ++a) {
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      part(controls[a], rooms[a], controls[b], rooms[b], goal);
    }
  }
  std::vector<Place> targets;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Place& place = controls[i];
    const auto [left, right] = grow(place.width, goal, rooms[i].left, rooms[i].right);
    const auto [top, bottom] = grow(place.height, goal, rooms[i].top, rooms[i].bottom);
    targets.push_back({place.left - left, place.top - top, place.width + left + right,
                       place.height + top + bottom});
  }
  return targets;
}

}  // namespace cp
