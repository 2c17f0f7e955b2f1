/*
 * Handlers of the control panel's own controls. mirror_prompt copies an edit box's text into its
 * label in the preview window. change_picture runs the open dialog and hands the chosen file to
 * load_picture. generate runs the save dialog, renders the preview's 图片框1 and writes it as a
 * 24-bit BMP. Each finds what it controls through the bindings tables and answers nullopt.
 */
#include "program/panel/panel_actions.h"

#include <utility>

#include "core/model/properties.h"
#include "core/model/text.h"
#include "core/picture/bmp_encoder.h"
#include "program/names/bindings.h"
#include "program/panel/file_dialog.h"
#include "program/panel/slot_loading.h"

namespace cp {
namespace {

// The dialog controls all sit on the control panel, so only the panel window is read.
std::string dialog_file_name(Host& host, ElementNumber dialog) {
  return as_text(host.read_property(control_panel::kWindow, dialog, prop::dialog::kFileName));
}

}  // namespace

std::string with_suffix(std::string name, std::string_view suffix) {
  // "a.BMP" stays as it is; "a" becomes "a.bmp".
  return ends_with_ignoring_case(name, suffix) ? name : name + std::string(suffix);
}

std::optional<bool> mirror_prompt(Host& host, ElementNumber edit_box) {
  const bindings::PromptRow* row = bindings::prompt_row_of(edit_box);
  // An element without a prompt row is ignored.
  if (!row) return std::nullopt;
  const Value text = host.read_property(control_panel::kWindow, edit_box, prop::edit_box::kText);
  host.write_property(preview_window::kWindow, row->label, prop::transparent_label::kCaption,
                      as_text(text));
  return std::nullopt;
}

std::optional<bool> change_picture(Host& host, ElementNumber button) {
  using control_panel::通用对话框_打开;
  const bindings::SlotRow* row = bindings::slot_row_of(button);
  // An unknown button or a cancelled dialog leaves the slot untouched.
  if (!row || !open_file_dialog(host, control_panel::kWindow, 通用对话框_打开)) return std::nullopt;
  load_picture(host, row->slot, {dialog_file_name(host, 通用对话框_打开), {}, {}});
  return std::nullopt;
}

std::optional<bool> generate(Host& host, ElementNumber) {
  using control_panel::通用对话框_保存;
  if (!open_file_dialog(host, control_panel::kWindow, 通用对话框_保存)) return std::nullopt;
  const std::string name = export_name(dialog_file_name(host, 通用对话框_保存));

  auto composition = host.render(preview_window::kWindow, preview_window::图片框1);
  // A failed render is reported and nothing is written.
  if (!composition) {
    refuse(host, "无法生成图片文件:", name, "无法获取预览窗口的图像");
    return std::nullopt;
  }
  const std::string error = host.platform().write_file(name, encode_bmp24(std::move(*composition)));
  // An empty error text means the file was written.
  if (!error.empty()) refuse(host, "无法写入图片文件:", name, error);
  return std::nullopt;
}

}  // namespace cp
