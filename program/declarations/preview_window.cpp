/*
 * Declares the preview window: an always-on-top window that Esc does not close, with creation and
 * copy-key handlers. It holds the picture box 图片框1, showing the background asset. One picture box
 * per slot row and one transparent label per prompt row are parented to 图片框1. The render command
 * composes from this declaration after swapping in the prepared pictures.
 */
#include "program/names/preview_window.h"
#include "program/assets/assets.h"
#include "program/declarations/all_windows.h"
#include "program/declarations/builders.h"
#include "program/panel/picture_actions.h"
#include "program/shell/lifecycle.h"

namespace cp::preview_window {
namespace {

// Slots are white around a picture that does not fill them, and fit it in centred.
ElementDecl slot(const bindings::SlotRow& row) {
  // Each slot starts with its row's default picture, borrowed from the asset bytes, and gets
  // take_pictures and the slot's context menu.
  ElementDecl slot = declare::picture_box(row.slot, row.slot_name, 图片框1, row.slot_place,
                                          rgb(0xFFFFFF), declare::picture(row.default_picture), 2);
  slot.takes_pictures = take_pictures;
  slot.menu = declare::slot_menu();
  return slot;
}

// Prompt labels share the parent 图片框1 with the slots and start with the row's character.
ElementDecl prompt(const bindings::PromptRow& row) {
  return declare::transparent_label(row.label, row.label_name, row.label_place, 图片框1,
                                    row.look.character, declare::prompt_font(row.look),
                                    declare::prompt_colour(row.look));
}

}  // namespace

WindowDecl declaration() {
  ElementDecl self =
      declare::window(kSelf,
                      {.title = "Vexlo 验证码恶搞生成器       QQ:Orvandelix",
                       .border_style = 2,
                       .esc_closes = false,
                       .always_on_top = true},
                      {{event::kCreated, on_preview_created}, {event::kCopyKey, copy_composition}});
  // Set here because declare::window leaves width and height at zero; 图片框1 takes 824 by 560 of it.
  self.place = {50, 50, 827, 585};
  self.menu = declare::composition_menu();
  std::vector<ElementDecl> controls = {
      declare::picture_box(CP_NAMED(图片框1), 0, {0, 0, 824, 560}, colour_value(kButtonFace),
                           declare::picture(assets::background_png), 0),
  };
  for (const auto& row : bindings::kSlotRows) controls.push_back(slot(row));
  for (const auto& row : bindings::kPromptRows) controls.push_back(prompt(row));
  return declare::window_of(kWindow, std::move(self), std::move(controls));
}

}  // namespace cp::preview_window
