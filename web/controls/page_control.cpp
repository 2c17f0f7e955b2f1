/*
 * Ties a core control to a page element. The constructor makes the element inside the parent's
 * element and joins the parent's children, and the destructor undoes both. A rendering first asks
 * the control and each shown descendant to finish at the scale. It then paints the tree parent
 * first into a new canvas and reads its pixels back.
 */
#include "web/controls/page_control.h"

#include <cmath>
#include <new>

#include "web/bridge/page.h"

namespace cp {

PageControl::PageControl(PageSurface& parent, int kind, const Place& place)
    : parent_(parent),
      element_(cpw_element_create(parent.element(), kind, static_cast<PageTarget*>(this))) {
  parent_.adopt(this);
  // During construction this runs PageControl's own placed, since the derived part is not built
  // yet.
  set_place(place);
}

PageControl::~PageControl() {
  // Leaving the parent's children list stops paint_tree, finish_tree and touch-target placement
  // from reaching this control.
  parent_.release(this);
  cpw_element_remove(element_);
}

void PageControl::set_place(const Place& place) {
  place_ = place;
  cpw_element_place(element_, place.left, place.top, place.width, place.height);
  placed();
}

void PageControl::set_touch_target(const Place& target) {
  // Sends how far the target reaches past each edge: left, top, right, bottom. For a place
  // {10,10,20,20} and a target {5,5,30,30} that is 5, 5, 5, 5.
  cpw_element_reach(element_, place_.left - target.left, place_.top - target.top,
                    target.left + target.width - place_.left - place_.width,
                    target.top + target.height - place_.top - place_.height);
}

void PageControl::set_visible(bool visible) {
  visible_ = visible;
  cpw_element_show(element_, visible);
}

void PageControl::set_enabled(bool enabled) {
  enabled_ = enabled;
  cpw_element_enable(element_, enabled);
}

bool PageControl::has_focus() const { return cpw_element_focused(element_) != 0; }

void PageControl::dropped(std::vector<std::string> paths) {
  if (!events_) return;
  std::vector<PictureSource> sources;
  for (std::string& path : paths) sources.push_back({.file_name = std::move(path)});
  events_->pictures(number_, std::move(sources));
}

// The page's point is the screen's: the page is the program's screen.
void PageControl::menu(int x, int y) {
  if (events_) events_->menu(number_, {x, y});
}

void PageControl::update() { cpw_request_paint(element_, static_cast<PageTarget*>(this)); }

bool PageControl::finish_tree(double scale) {
  if (!finish(scale)) return false;
  for (PageControl* child : children()) {
    // Hidden children are skipped, and the first failure ends the walk.
    if (child->visible() && !child->finish_tree(scale)) return false;
  }
  return true;
}

void PageControl::paint_tree(int canvas, int x, int y, double scale) {
  paint_on(canvas, x, y, scale);
  for (PageControl* child : children()) {
    if (!child->visible()) continue;
    // Children are placed from their parent's corner, so offsets add up down the tree.
    child->paint_tree(canvas, x + child->place().left, y + child->place().top, scale);
  }
}

// Painted afresh into a canvas of its own, at one device pixel a unit times the scale whatever
// the page's zoom, and read back.
Rendering PageControl::render(double scale) {
  if (!finish_tree(scale)) return RenderFailure::PictureNotPrepared;
  // lround rounds halves away from zero: 75 units at scale 1.5 give 113 pixels.
  const int width = static_cast<int>(std::lround(place_.width * scale));
  const int height = static_cast<int>(std::lround(place_.height * scale));
  try {
    decode::Picture picture{width, height, false, {}};
    picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const int canvas = cpw_canvas_new(width, height);
    cpw_canvas_size(canvas, place_.width, place_.height, scale);
    paint_tree(canvas, 0, 0, scale);
    cpw_canvas_read(canvas, picture.rgba.data());
    cpw_element_remove(canvas);
    return picture;
  } catch (const std::bad_alloc&) {
    return RenderFailure::OutOfMemory;
  }
}

}  // namespace cp
