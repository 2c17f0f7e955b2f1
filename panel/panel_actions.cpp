#include "panel/panel_actions.h"

#include <QImage>
#include <QWidget>

#include "app/declarations/control_panel.h"
#include "app/declarations/preview_window.h"
#include "app/model/properties.h"
#include "app/program.h"
#include "panel/bmp_file.h"
#include "panel/file_dialog.h"
#include "preview/decode/decode.h"
#include "preview/decode_handoff.h"

namespace cp {
namespace {

constexpr std::string_view kErrorTitle = "错误";

void refuse(Program& program, std::string_view what, const std::string& name, std::string_view why) {
  std::string text(what);
  text += "\n";
  text += name;
  text += "\n\n";
  text += why;
  program.platform().message_box(kErrorTitle, text, MessageIcon::Error);
}

// ".bmp" is added unless the name already ends in it, in any letter case.
std::string export_name(std::string name) {
  const std::string_view suffix = ".bmp";
  bool has_suffix = name.size() >= suffix.size();
  for (std::size_t i = 0; has_suffix && i < suffix.size(); ++i) {
    const char c = name[name.size() - suffix.size() + i];
    has_suffix = (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == suffix[i];
  }
  return has_suffix ? name : name + std::string(suffix);
}

// The composition as the preview shows it, painted afresh at its full size, so that windows
// covering the preview on the screen never get into the file.
std::vector<std::uint8_t> capture_preview(Program& program) {
  QWidget* canvas = program.widget(preview_window::kWindow, preview_window::图片框1);
  if (!canvas) return {};
  const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_RGB888);
  if (image.isNull()) return {};
  const std::span<const std::uint8_t> pixels(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
  return encode_bmp24(image.width(), image.height(), pixels, static_cast<std::size_t>(image.bytesPerLine()));
}

}  // namespace

std::optional<bool> mirror_prompt_at(Program& program, int index) {
  const auto i = static_cast<std::size_t>(index);
  const Value text = program.read_property(control_panel::kWindow, control_panel::kEditBoxes[i],
                                           prop::edit_box::kText);
  program.write_property(preview_window::kWindow, preview_window::kPromptLabels[i],
                         prop::transparent_label::kCaption, as_text(text));
  return std::nullopt;
}

std::optional<bool> change_picture_at(Program& program, int index) {
  using control_panel::通用对话框_打开;
  if (!open_file_dialog(program, control_panel::kWindow, 通用对话框_打开)) return std::nullopt;
  const std::string name =
      as_text(program.read_property(control_panel::kWindow, 通用对话框_打开, prop::dialog::kFileName));

  FileContent file = program.platform().read_file(name);
  if (!file.error.empty()) {
    refuse(program, "无法读取图片文件:", name, file.error);
    return std::nullopt;
  }
  const ElementNumber slot = preview_window::kSlots[static_cast<std::size_t>(index)];
  const bool animate =
      as_int(program.read_property(preview_window::kWindow, slot, prop::picture_box::kAnimation)) != 0;
  auto decoded = decode::decode(file.bytes, animate);
  if (const auto* error = std::get_if<decode::Error>(&decoded)) {
    refuse(program, "无法使用这个图片文件:", name, decode::message(*error));
    return std::nullopt;
  }
  std::string bytes(file.bytes.begin(), file.bytes.end());
  offer_decoded(bytes, animate, std::move(decoded));  // the slot takes it instead of decoding again
  program.write_property(preview_window::kWindow, slot, prop::picture_box::kPicture, std::move(bytes));
  return std::nullopt;
}

std::optional<bool> generate(Program& program) {
  using control_panel::通用对话框_保存;
  if (!open_file_dialog(program, control_panel::kWindow, 通用对话框_保存)) return std::nullopt;
  const std::string name = export_name(
      as_text(program.read_property(control_panel::kWindow, 通用对话框_保存, prop::dialog::kFileName)));

  const std::vector<std::uint8_t> bmp = capture_preview(program);
  if (bmp.empty()) {
    refuse(program, "无法生成图片文件:", name, "无法获取预览窗口的图像");
    return std::nullopt;
  }
  const std::string error = program.platform().write_file(name, bmp);
  if (!error.empty()) refuse(program, "无法写入图片文件:", name, error);
  return std::nullopt;
}

}  // namespace cp
