#include "panel/panel_actions.h"

#include "app/declarations/names/bindings.h"
#include "app/model/properties.h"
#include "panel/file_dialog.h"
#include "preview/picture/bmp_encoder.h"
#include "preview/picture/picture_file.h"

namespace cp {
namespace {

constexpr std::string_view kErrorTitle = "错误";

void refuse(Host& host, std::string_view what, const std::string& name, std::string_view why) {
  std::string text(what);
  text += "\n";
  text += name;
  text += "\n\n";
  text += why;
  host.platform().message_box(kErrorTitle, text, MessageIcon::Error);
}

std::string dialog_file_name(Host& host, ElementNumber dialog) {
  return as_text(host.read_property(control_panel::kWindow, dialog, prop::dialog::kFileName));
}

// Only a file whose first bytes are a picture's is read whole, and only up to the size of the
// largest picture that the decoders take.
ReadRules picture_file_rules() {
  return {.max_bytes = kMaxPictureFileBytes,
          .first_bytes = kPictureSignatureBytes,
          .refuse = [](std::span<const std::uint8_t> first) { return why_not_a_picture(first); }};
}

}  // namespace

std::string export_name(std::string name) {
  const std::string_view suffix = ".bmp";
  bool has_suffix = name.size() >= suffix.size();
  for (std::size_t i = 0; has_suffix && i < suffix.size(); ++i) {
    const char c = name[name.size() - suffix.size() + i];
    has_suffix = (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == suffix[i];
  }
  return has_suffix ? name : name + std::string(suffix);
}

std::optional<bool> mirror_prompt(Host& host, ElementNumber edit_box) {
  const bindings::PromptRow* row = bindings::prompt_row_of(edit_box);
  if (!row) return std::nullopt;
  const Value text = host.read_property(control_panel::kWindow, edit_box, prop::edit_box::kText);
  host.write_property(preview_window::kWindow, row->label, prop::transparent_label::kCaption,
                      as_text(text));
  return std::nullopt;
}

// Whatever runs short while a chosen picture is read and handed over for decoding ends in a
// refusal; the slot keeps its picture and the program goes on.
std::optional<bool> change_picture(Host& host, ElementNumber button) {
  using control_panel::通用对话框_打开;
  const bindings::SlotRow* row = bindings::slot_row_of(button);
  if (!row || !open_file_dialog(host, control_panel::kWindow, 通用对话框_打开)) return std::nullopt;
  const std::string name = dialog_file_name(host, 通用对话框_打开);
  try {
    FileContent file = host.platform().read_file_under(name, picture_file_rules());
    if (!file.error.empty()) {
      refuse(host, "无法读取图片文件:", name, file.error);
      return std::nullopt;
    }
    // The slot takes the decoded result as it is: nothing is decoded twice.
    host.decode_picture(SharedPicture(std::move(file.bytes)), [&host, name, slot = row->slot](
                                                                  const SharedPicture& picture) {
      if (const decode::Error* error = picture.error()) {
        return refuse(host, "无法使用这个图片文件:", name, decode::message(*error));
      }
      host.write_property(preview_window::kWindow, slot, prop::picture_box::kPicture, picture);
    });
  } catch (const std::exception&) {
    refuse(host, "无法读取图片文件:", name, decode::message(decode::Error::OutOfMemory));
  }
  return std::nullopt;
}

std::optional<bool> generate(Host& host, ElementNumber) {
  using control_panel::通用对话框_保存;
  if (!open_file_dialog(host, control_panel::kWindow, 通用对话框_保存)) return std::nullopt;
  const std::string name = export_name(dialog_file_name(host, 通用对话框_保存));

  const auto composition = host.render(preview_window::kWindow, preview_window::图片框1);
  if (!composition) {
    refuse(host, "无法生成图片文件:", name, "无法获取预览窗口的图像");
    return std::nullopt;
  }
  const std::string error = host.platform().write_file(name, encode_bmp24(*composition));
  if (!error.empty()) refuse(host, "无法写入图片文件:", name, error);
  return std::nullopt;
}

}  // namespace cp
