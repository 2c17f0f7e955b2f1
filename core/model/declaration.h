#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/kind.h"
#include "core/model/platform.h"
#include "core/model/value.h"

namespace cp {

class Host;

// A handler is told the host it runs in and the element whose event fired it, so that one
// handler can serve every row of a table. Only a can-be-closed handler returns a truth value;
// the others return nothing (std::nullopt).
using Handler = std::optional<bool> (*)(Host& host, ElementNumber fired);

// Takes pictures dropped on or pasted into the element, in the order given.
using PictureHandler = void (*)(Host& host, ElementNumber target,
                                std::vector<PictureSource> sources);

// An entry of an element's context menu. `enabled` (none: always) is asked when the menu opens.
struct MenuItem {
  std::string_view text;
  Handler chosen;
  bool (*enabled)(Host& host) = nullptr;
};

struct Place {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ElementDecl {
  Kind kind;
  std::string_view name;  // empty for the window itself
  ElementNumber number;
  ElementNumber parent = 0;  // 0: directly on the window's client area
  Place place;
  bool visible = true;
  bool disabled = false;
  bool tab_stop = false;
  std::vector<std::pair<int, Handler>> events;
  std::vector<std::pair<int, Value>> properties;  // kind properties that differ from the start
  // Ways in and out beyond the declared events: pictures dropped on the element, and its
  // context menu (an element without one shows its window's).
  PictureHandler takes_pictures = nullptr;
  std::vector<MenuItem> menu;
};

// Element 0 is the window itself, the controls follow in descending order of control number:
// the earlier of two siblings is stacked above the later one.
struct WindowDecl {
  WindowNumber window;
  std::vector<ElementDecl> elements;

  const ElementDecl& self() const { return elements.front(); }
};

}  // namespace cp
