#include "program/panel/slot_loading.h"

#include "core/model/picture_rules.h"
#include "core/model/properties.h"
#include "program/names/preview_window.h"

namespace cp {
namespace {

FileContent read_source(Host& host, const PictureSource& source) {
  if (source.file_name.empty()) return {source.bytes, {}};
  return host.platform().read_file_under(source.file_name, picture_file_rules());
}

// The slot takes the decoded result as it is: nothing is decoded twice.
void decode_into_slot(Host& host, ElementNumber slot, const std::string& name, FileContent file) {
  if (!file.error.empty()) return refuse(host, "无法读取图片文件:", name, file.error);
  host.decode_picture(
      SharedPicture(std::move(file.bytes)), [&host, name, slot](const SharedPicture& picture) {
        if (const decode::Error* error = picture.error()) {
          return refuse(host, "无法使用这个图片文件:", name, decode::message(*error));
        }
        host.write_property(preview_window::kWindow, slot, prop::picture_box::kPicture, picture);
      });
}

}  // namespace

void refuse(Host& host, std::string_view what, std::string_view name, std::string_view why) {
  std::string text(what);
  text += "\n";
  text += name;
  text += "\n\n";
  text += why;
  host.platform().message_box("错误", text, MessageIcon::Error);
}

void load_picture(Host& host, ElementNumber slot, const PictureSource& source) {
  const std::string name =
      source.file_name.empty() ? std::string(kUnnamedPicture) : source.file_name;
  try {
    decode_into_slot(host, slot, name, read_source(host, source));
  } catch (const std::exception&) {
    refuse(host, "无法读取图片文件:", name, decode::message(decode::Error::OutOfMemory));
  }
}

}  // namespace cp
