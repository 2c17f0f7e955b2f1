/*
 * Handlers of a slot's context menu and of the panel's exports. The slot handlers find the slot's
 * row through bindings. take_pictures spreads several sources over consecutive rows of kSlotRows,
 * starting at the target's row, each through load_picture. The exports render the preview's 图片框1.
 * copy_composition puts it on the clipboard, and save_as_png encodes and writes it at once.
 * save_as_gif leaves encoding to render_animation and writes in its callback. Each save uses its
 * own dialog control.
 */
#include "program/panel/picture_actions.h"

#include "core/export/timeline.h"
#include "core/model/properties.h"
#include "core/picture/png_encoder.h"
#include "program/names/bindings.h"
#include "program/panel/file_dialog.h"
#include "program/panel/panel_actions.h"
#include "program/panel/slot_loading.h"

namespace cp {
namespace {

// Pointer difference into kSlotRows. It is valid only for rows that slot_row_of returned, which
// point into that array.
std::size_t row_index(const bindings::SlotRow& row) {
  return static_cast<std::size_t>(&row - bindings::kSlotRows.data());
}

std::optional<decode::Picture> composition(Host& host) {
  return host.render(preview_window::kWindow, preview_window::图片框1);
}

// The file that the save dialog confirms, with the suffix added unless it is there; nothing
// when the dialog is cancelled.
std::optional<std::string> chosen_file(Host& host, ElementNumber dialog, std::string_view suffix) {
  if (!open_file_dialog(host, control_panel::kWindow, dialog)) return std::nullopt;
  // The suffix is added after the dialog, e.g. "x" becomes "x.png".
  return with_suffix(
      as_text(host.read_property(control_panel::kWindow, dialog, prop::dialog::kFileName)), suffix);
}

// Says that a cycle longer than the cap was cut, and where.
std::string cut_message(const EncodedAnimation& gif) {
  // The seconds come from cycle_seconds of the encoded cycle; both caps come from the exporting
  // constants.
  return "动画的一个完整循环长约 " + std::to_string(exporting::cycle_seconds(gif.cycle_ms)) +
         " 秒，超过了上限（" + std::to_string(exporting::kMaxCycleSeconds) + " 秒或 " +
         std::to_string(exporting::kMaxFrames) + " 帧）：文件只保存了循环的前一部分。";
}

}  // namespace

void take_pictures(Host& host, ElementNumber target, std::vector<PictureSource> sources) {
  const bindings::SlotRow* first = bindings::slot_row_of(target);
  if (!first) return;
  // Pictures beyond the last slot have nowhere to go.
  const std::size_t start = row_index(*first);
  // With eight rows: three sources dropped on 按钮7's slot (row 6) fill rows 6 and 7. The third
  // stops, since 6 + 2 is not below 8.
  for (std::size_t i = 0; i < sources.size() && start + i < bindings::kSlotRows.size(); ++i) {
    // Each source is moved out, so the vector is spent afterwards.
    load_picture(host, bindings::kSlotRows[start + i].slot, std::move(sources[i]));
  }
}

std::optional<bool> choose_picture(Host& host, ElementNumber slot) {
  const bindings::SlotRow* row = bindings::slot_row_of(slot);
  // The slot resolves to its button, so the menu takes the same dialog path as the button.
  return row ? change_picture(host, row->button) : std::nullopt;
}

bool clipboard_has_picture(Host& host) { return host.platform().clipboard_has_pictures(); }

std::optional<bool> paste_picture(Host& host, ElementNumber slot) {
  // An empty clipboard list loads nothing.
  take_pictures(host, slot, host.platform().clipboard_pictures());
  return std::nullopt;
}

std::optional<bool> restore_default_picture(Host& host, ElementNumber slot) {
  // The slot gets back the picture its declaration gave it, replacing any loaded one.
  host.write_property(
      preview_window::kWindow, slot, prop::picture_box::kPicture,
      host.declared_property(preview_window::kWindow, slot, prop::picture_box::kPicture));
  return std::nullopt;
}

std::optional<bool> copy_composition(Host& host, ElementNumber) {
  const auto picture = composition(host);
  // A failed render and a clipboard that refuses the picture share one message.
  if (!picture || !host.platform().set_clipboard_picture(*picture)) {
    refuse(host, "无法复制图片:", "剪贴板", "剪贴板不接受图片");
  }
  return std::nullopt;
}

std::optional<bool> save_as_png(Host& host, ElementNumber) {
  const auto chosen = chosen_file(host, control_panel::通用对话框_另存PNG, ".png");
  if (!chosen) return std::nullopt;
  const std::string& name = *chosen;
  const auto picture = composition(host);
  const std::vector<std::uint8_t> png =
      picture ? encode_png_rgb(*picture) : std::vector<std::uint8_t>{};
  if (png.empty())
    return refuse(host, "无法生成图片文件:", name, "无法获取预览窗口的图像"), std::nullopt;
  const std::string error = host.platform().write_file(name, png);
  if (!error.empty()) refuse(host, "无法写入图片文件:", name, error);
  return std::nullopt;
}

std::optional<bool> save_as_gif(Host& host, ElementNumber) {
  const auto chosen = chosen_file(host, control_panel::通用对话框_另存GIF, ".gif");
  if (!chosen) return std::nullopt;
  // The callback runs after this handler has returned. The name is therefore copied into it, while
  // the host is captured by reference and must outlive it.
  host.render_animation(preview_window::kWindow, preview_window::图片框1,
                        [&host, name = *chosen](const EncodedAnimation& gif) {
                          if (!gif.error.empty()) {
                            // An encoding error writes no file.
                            return refuse(host, "无法生成图片文件:", name, gif.error);
                          }
                          const std::string error = host.platform().write_file(name, gif.gif);
                          if (!error.empty()) return refuse(host, "无法写入图片文件:", name, error);
                          // The cut is reported only after the file was written.
                          if (gif.cut) {
                            host.platform().message_box("另存为GIF", cut_message(gif),
                                                        MessageIcon::Information);
                          }
                        });
  return std::nullopt;
}

}  // namespace cp
