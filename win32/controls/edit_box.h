#pragma once

#include <memory>
#include <string>

#include "core/model/control_views.h"
#include "win32/controls/colour.h"
#include "win32/controls/system_control.h"

namespace cp {

// A system edit field. Its maximum length counts GB18030 bytes (one CJK character or two ASCII
// ones in two bytes): typing that would pass it is refused, a paste or an input method's text is
// cut to the characters that fit. The text-changed event fires after every change of the text
// by the user, and once after every write of it by the program.
class EditBox : public SystemControl {
 public:
  EditBox(HWND parent, const EditBoxShape& shape, EventSink fire);

  void set_text(const std::wstring& text);
  std::wstring text() const;
  void set_max_bytes(int bytes);  // 0: no limit
  void set_colours(std::int32_t text, std::int32_t background);
  void set_border_style(int style);
  // 0 normal, 1 read-only, 2 password (shown as the password character).
  void set_input_mode(int mode, wchar_t password_character);
  void set_case_conversion(int conversion);  // 0 none, 1 lower case, 2 upper case
  void set_selection(int start, int length);
  void replace_selection(const std::wstring& text);

  std::optional<LRESULT> command(WORD code) override;
  HBRUSH colours(HDC dc) override;

 private:
  void changed_by_user();

  EventSink fire_;
  std::size_t max_bytes_ = 0;
  std::wstring accepted_;  // the text as last accepted
  bool writing_ = false;   // the program sets the text: its own event fires once after
  COLORREF text_colour_ = 0;
  std::unique_ptr<SolidBrush> background_;
};

}  // namespace cp
