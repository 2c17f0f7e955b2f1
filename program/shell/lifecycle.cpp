#include "program/shell/lifecycle.h"

#include "core/model/kind.h"
#include "program/names/control_panel.h"
#include "program/names/preview_window.h"
#include "program/names/support_window.h"

namespace cp {

std::optional<bool> on_preview_created(Host& host, ElementNumber) {
  // Returns only once one of the support window's buttons has destroyed it.
  host.load_window(support_window::kWindow, 0, true);
  // The two windows together are not centred: their common centre lies 79 pixels left of the
  // screen's. The conversion truncates toward zero, also for a negative left.
  const double left = host.platform().screen_width() / 2.0 - 615.0;
  host.move_window(preview_window::kWindow, static_cast<int>(left), {}, {}, {});
  host.load_window(control_panel::kWindow, preview_window::kWindow, false);
  return std::nullopt;
}

std::optional<bool> on_panel_created(Host& host, ElementNumber) {
  using preview_window::kSelf;
  using preview_window::kWindow;
  const int left = as_int(host.read_property(kWindow, kSelf, common::kLeft));
  const int width = as_int(host.read_property(kWindow, kSelf, common::kWidth));
  const int top = as_int(host.read_property(kWindow, kSelf, common::kTop));
  const double beside = static_cast<double>(left) + width + 5.0;
  host.move_window(control_panel::kWindow, static_cast<int>(beside), top, {}, {});
  return std::nullopt;
}

std::optional<bool> on_panel_destroyed(Host& host, ElementNumber) {
  host.end_program(0);
  return std::nullopt;
}

}  // namespace cp
