#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/model/caption_style.h"
#include "core/model/font_look.h"
#include "core/picture/placement.h"
#include "core/picture/shared_picture.h"

// What a front end shows of a window or a control, as typed setters. The route from property
// numbers to these setters is written once (property_route.h); a front end implements the views
// with its toolkit and never sees a property number.

namespace cp {

// Colours are stored values (0x00BBGGRR, or the button-face marker): the desktop's colours are
// the front end's to resolve. Fonts and captions come as they are drawn (font_look.h,
// caption_style.h).

// A window's frame, fixed when the window is made.
struct WindowFrame {
  int border_style = 2;  // 0 none; 1 and 3 to 5 sizable or tool frames (see the window kind)
  bool control_box = true;
  bool minimise_button = false;
  bool maximise_button = false;
  bool always_on_top = false;
  bool in_taskbar = true;
};

// What an edit field is made with where the toolkit fixes it at creation.
struct EditBoxShape {
  bool multi_line = false;
  int scroll_bars = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both; multi-line only
  int alignment = 0;    // 0 left, 1 centre, 2 right
  bool hide_selection = true;
  bool tab_stop = false;
};

class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual void set_title(const std::string& title) = 0;
  virtual void set_background(std::int32_t colour) = 0;
  virtual void set_always_on_top(bool on_top) = 0;
  virtual void set_movable(bool movable) = 0;
  virtual void set_escape_closes(bool closes) = 0;
};

class CaptionView {
 public:
  virtual ~CaptionView() = default;
  virtual void set_caption(const std::string& caption) = 0;
  virtual void set_caption_style(const CaptionStyle& style) = 0;
};

class TransparentLabelView : public CaptionView {};

class LabelView : public CaptionView {
 public:
  virtual void set_background(std::int32_t colour) = 0;
  virtual void set_border_style(int style) = 0;
};

// The width in units of the frame that a border style draws round a picture box or a label (0
// none, 1 sunken edge, 2 raised frame, 3 ring, 4 thick frame, 5 single line).
inline int border_width(int style) {
  constexpr int kWidths[] = {0, 2, 3, 1, 5, 1};
  return style >= 0 && style <= 5 ? kWidths[style] : 0;
}

class PictureBoxView {
 public:
  virtual ~PictureBoxView() = default;
  virtual void set_border_style(int style) = 0;
  virtual void set_background(std::int32_t colour) = 0;
  virtual void set_picture(const SharedPicture& picture) = 0;
  virtual void set_display_mode(DisplayMode mode) = 0;
  virtual void set_animate(bool animate) = 0;
};

class ButtonView {
 public:
  virtual ~ButtonView() = default;
  virtual void set_caption(const std::string& caption) = 0;
  virtual void set_default(bool is_default) = 0;
  virtual void set_alignment(int h_align, int v_align) = 0;
  virtual void set_font(const FontLook& font) = 0;
};

class GroupBoxView {
 public:
  virtual ~GroupBoxView() = default;
  virtual void set_caption(const std::string& caption) = 0;
  virtual void set_alignment(int h_align) = 0;
  virtual void set_font(const FontLook& font) = 0;
  virtual void set_colours(std::int32_t text, std::int32_t background) = 0;
};

class EditBoxView {
 public:
  virtual ~EditBoxView() = default;
  virtual void set_text(const std::string& text) = 0;
  virtual void set_border_style(int style) = 0;
  virtual void set_font(const FontLook& font) = 0;
  virtual void set_max_bytes(int bytes) = 0;
  virtual void set_alignment(int h_align) = 0;
  // 0 normal, 1 read-only, 2 password, shown as the password character (one character's
  // UTF-8 bytes).
  virtual void set_input_mode(int mode, const std::string& password_character) = 0;
  virtual void set_case_conversion(int conversion) = 0;  // 0 none, 1 lower case, 2 upper case
  virtual void set_selection(int start, int length) = 0;
  virtual void replace_selection(const std::string& text) = 0;
  virtual void set_colours(std::int32_t text, std::int32_t background) = 0;
  // The text as the user has changed it.
  virtual std::string text() const = 0;
};

// The typed view of a control, by kind.
using ControlView = std::variant<PictureBoxView*, TransparentLabelView*, LabelView*, ButtonView*,
                                 EditBoxView*, GroupBoxView*>;

}  // namespace cp
