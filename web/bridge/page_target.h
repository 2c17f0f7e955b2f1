#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cp {

// What the page tells a window or a control about what the user does to its element, and what
// the decoding worker hands back (through the module's exported cpw_on_* functions). Each
// implements what concerns it.
class PageTarget {
 public:
  virtual ~PageTarget() = default;
  virtual void clicked() {}
  // A text field's text as the user left it, and where the caret is (in UTF-16 units).
  virtual void input(std::string_view /*text*/, int /*caret*/) {}
  // Files dropped on the element, as paths in the module's file system.
  virtual void dropped(std::vector<std::string> /*paths*/) {}
  virtual void menu(int /*x*/, int /*y*/) {}
  virtual void paint(double /*ratio*/) {}
  // A window's close button (0), Enter (1), Escape (2), its context menu at the point (3), the
  // page showing it x thousandths of its size (4).
  virtual void window_key(int /*what*/, int /*x*/, int /*y*/) {}
  // A job of the decoding worker's is done: its block, empty when the worker could not say.
  virtual void answered(int /*job*/, std::span<const std::uint8_t> /*block*/) {}
};

}  // namespace cp
