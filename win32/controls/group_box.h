#pragma once

#include <memory>
#include <string>

#include "win32/controls/colour.h"
#include "win32/controls/system_control.h"

namespace cp {

// A system group box: a frame with its caption in the top edge, painted on its background
// colour, and a container whose children's notifications it hands back to them.
class GroupBox : public SystemControl {
 public:
  explicit GroupBox(HWND parent);

  void set_caption(const std::wstring& caption);
  void set_alignment(int align);  // 0 left, 1 centre, 2 right
  void set_colours(std::int32_t text, std::int32_t background);

  HBRUSH colours(HDC dc) override;

 protected:
  LRESULT handle(UINT message, WPARAM w_param, LPARAM l_param) override;

 private:
  COLORREF text_ = 0;
  std::unique_ptr<SolidBrush> background_;
};

}  // namespace cp
