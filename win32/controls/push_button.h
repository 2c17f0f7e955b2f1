#pragma once

#include <string>

#include "win32/controls/system_control.h"

namespace cp {

// A system push button with a multi-line caption placed by its alignments; the default button
// (button type 1) has the heavier frame. A click fires the clicked event.
class PushButton : public SystemControl {
 public:
  PushButton(HWND parent, bool tab_stop, EventSink fire);

  void set_caption(const std::wstring& caption);
  void set_default(bool is_default);
  bool is_default() const { return is_default_; }
  // 0 left, 1 centre, 2 right; 0 top, 1 centre, 2 bottom.
  void set_alignment(int h_align, int v_align);

  std::optional<LRESULT> command(WORD code) override;

 private:
  EventSink fire_;
  bool is_default_ = false;
};

}  // namespace cp
