#pragma once

// Short forms for the declaration tables: one call per element, with the values that the
// tables list.

#include <string>
#include <string_view>

#include "core/model/declaration.h"
#include "core/model/font.h"
#include "program/assets/asset.h"
#include "program/names/bindings.h"
#include "program/names/named.h"

namespace cp::declare {

struct WindowLook {
  std::string title;
  int border_style = 2;
  bool esc_closes = false;
  bool always_on_top = false;
};

ElementDecl window(ElementNumber self, const WindowLook& look,
                   std::vector<std::pair<int, Handler>> events);

// An embedded picture file, shared without a copy.
SharedPicture picture(const assets::Asset& asset);

ElementDecl picture_box(ElementNumber number, std::string_view name, ElementNumber parent,
                        Place place, std::int32_t background, SharedPicture picture,
                        int display_mode);

// A prompt character's font record and colour value.
FontRecord prompt_font(const bindings::PromptLook& look);
std::int32_t prompt_colour(const bindings::PromptLook& look);

// The context menus beyond the declared controls: a slot's, and the one of both windows
// elsewhere (copy the composition, save it as PNG).
std::vector<MenuItem> slot_menu();
std::vector<MenuItem> composition_menu();

// The window's own element first, then its controls in descending order of control number:
// the earlier of two siblings is stacked above the later one.
WindowDecl window_of(WindowNumber window, ElementDecl self, std::vector<ElementDecl> controls);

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

ElementDecl group_box(ElementNumber number, std::string_view name, Place place,
                      std::string caption);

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
