/*
 * Builds the element and window declarations that the declaration tables use. Each builder fills
 * an ElementDecl with kind, number, name, parent, place and a fixed property list for that kind.
 * Only the values that vary come from its parameters. Buttons and edit boxes get an event only
 * when a handler is given. window_of assembles a window's elements, and the menu builders bind
 * captions to picture and composition actions.
 */
#include "program/declarations/builders.h"

#include <algorithm>
#include <iterator>

#include "core/model/properties.h"
#include "program/panel/picture_actions.h"

namespace cp::declare {

// Apart from title, border style, Esc and always-on-top, every window gets the same property
// values; width and height are left 0 for the caller to set.
ElementDecl window(ElementNumber self, const WindowLook& look,
                   std::vector<std::pair<int, Handler>> events) {
  namespace p = prop::window;
  // Every window is declared at (50, 50) but centred on the screen when it is made.
  return {.kind = Kind::Window,
          .name = "",
          .number = self,
          .place = {50, 50, 0, 0},
          .events = std::move(events),
          .properties = {{p::kTitle, look.title},
                         {p::kBorderStyle, look.border_style},
                         {p::kBackground, colour_value(kButtonFace)},
                         {p::kBackdropMode, 1},
                         {p::kControlBox, 1},
                         {p::kMaximiseButton, 0},
                         {p::kMinimiseButton, 1},
                         {p::kStartPosition, 1},
                         {p::kMovable, 1},
                         {p::kEnterMovesFocus, 0},
                         {p::kEscCloses, look.esc_closes ? 1 : 0},
                         {p::kInTaskbar, 1},
                         {p::kAlwaysOnTop, look.always_on_top ? 1 : 0}}};
}

SharedPicture picture(const assets::Asset& asset) { return SharedPicture::borrowed(asset.bytes); }

// Copies the look's font fields into a record; edit boxes and transparent labels turn it into
// bytes with font_bytes.
FontRecord prompt_font(const bindings::PromptLook& look) {
  return {.height = look.height,
          .weight = look.weight,
          .italic = look.italic,
          .underline = look.underline,
          .strikeout = look.strikeout,
          .face = look.face};
}

std::int32_t prompt_colour(const bindings::PromptLook& look) { return rgb(look.rgb); }

// Only the paste item carries a third value, clipboard_has_picture.
std::vector<MenuItem> slot_menu() {
  return {{"更换图片…", choose_picture},
          {"粘贴图片", paste_picture, clipboard_has_picture},
          {"恢复默认图片", restore_default_picture}};
}

std::vector<MenuItem> composition_menu() {
  return {{"复制图片", copy_composition}, {"另存为PNG…", save_as_png}, {"另存为GIF…", save_as_gif}};
}

WindowDecl window_of(WindowNumber window, ElementDecl self, std::vector<ElementDecl> controls) {
  // Highest number first: numbers 3, 1, 2 become 3, 2, 1; equal numbers keep no set order, since
  // std::sort is not stable.
  std::sort(controls.begin(), controls.end(),
            [](const ElementDecl& a, const ElementDecl& b) { return a.number > b.number; });
  // The window's own element is always elements[0], and the sorted controls follow it.
  WindowDecl decl{window, {std::move(self)}};
  std::move(controls.begin(), controls.end(), std::back_inserter(decl.elements));
  return decl;
}

ElementDecl picture_box(ElementNumber number, std::string_view name, ElementNumber parent,
                        Place place, std::int32_t background, SharedPicture picture,
                        int display_mode) {
  namespace p = prop::picture_box;
  // Every picture box has border style 0 and kAnimation 1; background and display mode vary by
  // caller.
  return {.kind = Kind::PictureBox,
          .name = name,
          .number = number,
          .parent = parent,
          .place = place,
          .properties = {{p::kBorderStyle, 0},
                         {p::kBackground, background},
                         {p::kPicture, std::move(picture)},
                         {p::kDisplayMode, display_mode},
                         {p::kAnimation, 1}}};
}

ElementDecl transparent_label(ElementNumber number, std::string_view name, Place place,
                              ElementNumber parent, std::string caption, const FontRecord& font,
                              std::int32_t colour) {
  namespace p = prop::transparent_label;
  // The font is stored as font_bytes(font), whereas label takes an already encoded font string
  // from LabelLook.
  return {.kind = Kind::TransparentLabel,
          .name = name,
          .number = number,
          .parent = parent,
          .place = place,
          .properties = {{p::kCaption, std::move(caption)},
                         {p::kEffect, 0},
                         {p::kFont, font_bytes(font)},
                         {p::kTextColour, colour},
                         {p::kHAlign, 0},
                         {p::kWordWrap, 0},
                         {p::kVAlign, 1}}};
}

ElementDecl label(ElementNumber number, std::string_view name, ElementNumber parent, Place place,
                  std::string caption, const LabelLook& look) {
  namespace p = prop::label;
  // The background is always the button-face colour, and word_wrap is stored as 1 or 0.
  return {.kind = Kind::Label,
          .name = name,
          .number = number,
          .parent = parent,
          .place = place,
          .properties = {{p::kCaption, std::move(caption)},
                         {p::kFont, look.font},
                         {p::kTextColour, look.colour},
                         {p::kBackground, colour_value(kButtonFace)},
                         {p::kHAlign, look.h_align},
                         {p::kWordWrap, look.word_wrap ? 1 : 0},
                         {p::kVAlign, 1}}};
}

ElementDecl button(ElementNumber number, std::string_view name, ElementNumber parent, Place place,
                   std::string caption, Handler clicked, bool is_default) {
  namespace p = prop::button;
  // Buttons are always tab stops; is_default sets kType to 1, otherwise 0.
  ElementDecl button{.kind = Kind::Button,
                     .name = name,
                     .number = number,
                     .parent = parent,
                     .place = place,
                     .tab_stop = true,
                     .properties = {{p::kType, is_default ? 1 : 0},
                                    {p::kCaption, std::move(caption)},
                                    {p::kHAlign, 1},
                                    {p::kVAlign, 1}}};
  // A null handler leaves the button with no click event.
  if (clicked) button.events.emplace_back(event::kClicked, clicked);
  return button;
}

ElementDecl group_box(ElementNumber number, std::string_view name, Place place,
                      std::string caption) {
  namespace p = prop::group_box;
  // No parent is set here, and the text is always black on the button-face colour.
  return {.kind = Kind::GroupBox,
          .name = name,
          .number = number,
          .place = place,
          .properties = {{p::kCaption, std::move(caption)},
                         {p::kAlignment, 0},
                         {p::kTextColour, rgb(0x000000)},
                         {p::kBackground, colour_value(kButtonFace)}}};
}

ElementDecl edit_box(ElementNumber number, std::string_view name, Place place, std::string text,
                     const FontRecord& font, std::int32_t colour, Handler text_changed) {
  namespace p = prop::edit_box;
  // Every edit box has kMaxLength 2, the same figure as kMaxCharacterBytes for the command line,
  // and a white background.
  ElementDecl edit{.kind = Kind::EditBox,
                   .name = name,
                   .number = number,
                   .place = place,
                   .tab_stop = true,
                   .properties = {{p::kText, std::move(text)},
                                  {p::kBorderStyle, 4},
                                  {p::kTextColour, colour},
                                  {p::kBackground, rgb(0xFFFFFF)},
                                  {p::kFont, font_bytes(font)},
                                  {p::kHideSelection, 1},
                                  {p::kMaxLength, 2},
                                  {p::kAlignment, 1}}};
  if (text_changed) edit.events.emplace_back(event::kTextChanged, text_changed);
  return edit;
}

ElementDecl common_dialog(ElementNumber number, std::string_view name, Place place,
                          const DialogSetup& setup) {
  namespace p = prop::dialog;
  // Dialogs are declared invisible; type, title and filter come from setup.
  return {
      .kind = Kind::CommonDialog,
      .name = name,
      .number = number,
      .place = place,
      .visible = false,
      .properties = {{p::kType, setup.type}, {p::kTitle, setup.title}, {p::kFilter, setup.filter}}};
}

}  // namespace cp::declare
