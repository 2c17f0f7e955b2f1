#pragma once

// Short forms for the declaration tables: one call per element, in the order and with the
// values that the tables list. CP_NAMED(x) passes a control's number and its name together,
// so the two can never disagree.

#include <string>
#include <string_view>

#include "app/model/declaration.h"
#include "app/model/font.h"

#define CP_NAMED(control) control, #control

namespace cp::declare {

struct WindowLook {
  std::string title;
  int border_style = 2;
  bool esc_closes = false;
  bool always_on_top = false;
};

ElementDecl window(ElementNumber self, const WindowLook& look,
                   std::vector<std::pair<int, Handler>> events);

// The bytes of an embedded picture file.
std::string picture(std::string_view asset_name);

ElementDecl picture_box(ElementNumber number, std::string_view name, ElementNumber parent,
                        Place place, std::int32_t background, std::string picture,
                        int display_mode);

ElementDecl transparent_label(ElementNumber number, std::string_view name, Place place,
                              ElementNumber parent, std::string caption, const FontRecord& font,
                              std::int32_t colour);

struct LabelLook {
  std::int32_t colour = 0;
  int h_align = 0;
  bool word_wrap = false;
  std::string font;  // empty: the default GUI font
};

ElementDecl label(ElementNumber number, std::string_view name, ElementNumber parent, Place place,
                  std::string caption, const LabelLook& look);

ElementDecl button(ElementNumber number, std::string_view name, ElementNumber parent, Place place,
                   std::string caption, Handler clicked, bool is_default = false);

ElementDecl group_box(ElementNumber number, std::string_view name, Place place, std::string caption);

ElementDecl edit_box(ElementNumber number, std::string_view name, Place place, std::string text,
                     const FontRecord& font, std::int32_t colour, Handler text_changed);

struct DialogSetup {
  int type = 0;  // 0 open, 1 save
  std::string title;
  std::string filter;
};

ElementDecl common_dialog(ElementNumber number, std::string_view name, Place place,
                          const DialogSetup& setup);

}  // namespace cp::declare
