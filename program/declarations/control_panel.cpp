/*
 * Declares the control panel window: its own element with creation, destruction and copy-key
 * handlers and the composition menu. It lists the dialogs, labels, the generate button and the
 * group box, then appends one change button per slot row and one edit box per prompt row. Those
 * rows come from the binding tables that the preview window also uses. window_of then orders every
 * control by number, so the order written here does not set the stacking.
 */
#include "program/names/control_panel.h"
#include "core/model/properties.h"
#include "program/declarations/all_windows.h"
#include "program/declarations/builders.h"
#include "program/panel/panel_actions.h"
#include "program/panel/picture_actions.h"
#include "program/shell/lifecycle.h"

namespace cp::control_panel {
namespace {

// Place comes from the slot row and size is fixed at 104 by 20; like the preview's slots, the
// button gets take_pictures.
ElementDecl change_button(const bindings::SlotRow& row) {
  ElementDecl button = declare::button(row.button, row.button_name, row.button_parent,
                                       {row.button_left, row.button_top, 104, 20},
                                       "点击此处更换图片", change_picture);
  button.takes_pictures = take_pictures;
  return button;
}

ElementDecl prompt_box(const bindings::PromptRow& row) {
  // Left comes from the row, top is 8 and size 48 by 48; the box starts with the row's character
  // in its font and colour, and each text change calls mirror_prompt.
  return declare::edit_box(row.edit_box, row.edit_box_name, {row.edit_box_left, 8, 48, 48},
                           row.look.character, declare::prompt_font(row.look),
                           declare::prompt_colour(row.look), mirror_prompt);
}

ElementDecl position_label(ElementNumber number, std::string_view name, int left, int top,
                           std::string caption) {
  // Every position label sits in 分组框1 at 40 by 24 in black.
  return declare::label(number, name, 分组框1, {left, top, 40, 24}, std::move(caption),
                        {.colour = rgb(0x000000)});
}

// A save dialog completes a name typed without its suffix, so that its overwrite question
// concerns the very file that is written.
ElementDecl save_dialog(ElementNumber number, std::string_view name, Place place, std::string title,
                        std::string filter, std::string suffix) {
  ElementDecl dialog = declare::common_dialog(
      number, name, place, {.type = 1, .title = std::move(title), .filter = std::move(filter)});
  // Added after the three properties common_dialog sets, so a save dialog has those plus the
  // default extension.
  dialog.properties.emplace_back(prop::dialog::kDefaultExtension, std::move(suffix));
  return dialog;
}

}  // namespace

WindowDecl declaration() {
  ElementDecl self =
      declare::window(kSelf, {.title = "控制台", .border_style = 4, .esc_closes = true},
                      {{event::kCreated, on_panel_created},
                       {event::kWillBeDestroyed, on_panel_destroyed},
                       {event::kCopyKey, copy_composition}});
  // Set here because declare::window leaves width and height at zero.
  self.place = {50, 50, 240, 396};
  self.menu = declare::composition_menu();
  std::vector<ElementDecl> controls = {
      // Not among the declared controls: the dialogs of "另存为GIF…" and "另存为PNG…", each
      // with a memory of its own.
      save_dialog(CP_NAMED(通用对话框_另存GIF), {0, 0, 26, 26}, "另存为GIF", "GIF动图|*.gif",
                  "gif"),
      save_dialog(CP_NAMED(通用对话框_另存PNG), {0, 0, 26, 26}, "另存为PNG", "PNG图片|*.png",
                  "png"),
      save_dialog(CP_NAMED(通用对话框_保存), {200, 320, 26, 26}, "生成图片", "BMP图片|*.bmp",
                  "bmp"),
      declare::common_dialog(
          CP_NAMED(通用对话框_打开), {200, 344, 26, 26},
          {.type = 0, .filter = "JPG图片|*.jpg|BMP图片|*.bmp|PNG图片|*.png|所有文件|*.*"}),
      declare::label(CP_NAMED(标签11), 0, {96, 296, 128, 56},
                     "生成之前请确保 控制台窗口 没有遮挡 预览窗口 ,否则将会导致生成错误",
                     {.colour = rgb(0xBB3D00), .h_align = 1, .word_wrap = true}),
      declare::button(CP_NAMED(按钮9), 0, {8, 280, 80, 80}, "生成", generate, true),
      position_label(CP_NAMED(标签10), 56, 175, "第四个"),
      position_label(CP_NAMED(标签9), 56, 153, "第三个"),
      position_label(CP_NAMED(标签8), 56, 132, "第二个"),
      position_label(CP_NAMED(标签7), 56, 112, "第一个"),
      position_label(CP_NAMED(标签6), 8, 112, "第二行"),
      position_label(CP_NAMED(标签5), 56, 85, "第四个"),
      position_label(CP_NAMED(标签4), 56, 62, "第三个"),
      position_label(CP_NAMED(标签3), 56, 40, "第二个"),
      position_label(CP_NAMED(标签2), 56, 16, "第一个"),
      position_label(CP_NAMED(标签1), 8, 16, "第一行"),
      declare::group_box(CP_NAMED(分组框1), {8, 64, 216, 208}, "图片更换"),
  };
  // Appended after the listed controls, though window_of's sort decides the final order.
  for (const auto& row : bindings::kSlotRows) controls.push_back(change_button(row));
  for (const auto& row : bindings::kPromptRows) controls.push_back(prompt_box(row));
  return declare::window_of(kWindow, std::move(self), std::move(controls));
}

}  // namespace cp::control_panel
