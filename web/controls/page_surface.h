#pragma once

#include <algorithm>
#include <vector>

namespace cp {

class PageControl;

// A window or a control as the page shows it: the element that controls made on it go into,
// and those controls in the order made (the order they are painted in, one over the other).
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  virtual int element() const = 0;

  void adopt(PageControl* child) { children_.push_back(child); }
  void release(PageControl* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  }
  const std::vector<PageControl*>& children() const { return children_; }

 private:
  std::vector<PageControl*> children_;
};

}  // namespace cp
