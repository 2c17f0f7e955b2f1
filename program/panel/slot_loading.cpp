/*
 * Gathers the two shared steps of putting pictures into slots. refuse shows the "错误" message box.
 * load_picture fills in how the slot shows its picture and passes the source to host.load_picture.
 * Its callback either refuses with a reason or writes the decoded picture into the slot's picture
 * property.
 */
#include "program/panel/slot_loading.h"

#include "core/model/properties.h"
#include "core/pipeline/picture_loading.h"
#include "program/names/preview_window.h"

namespace cp {

void refuse(Host& host, std::string_view what, std::string_view name, std::string_view why) {
  // The text reads: what failed, a line break, the platform's label for the file, a blank line,
  // then the reason.
  std::string text(what);
  text += "\n";
  text += host.platform().file_label(std::string(name));
  text += "\n\n";
  text += why;
  host.platform().message_box("错误", text, MessageIcon::Error);
}

// The picture is decoded for the slot it goes to, which takes the result as it is: nothing is
// decoded twice.
void load_picture(Host& host, ElementNumber slot, PictureSource source) {
  // The name is taken before the source is moved away below.
  std::string name = source.file_name.empty() ? std::string(kUnnamedPicture) : source.file_name;
  // The reader is bound to this slot in the preview window, so shown_in_box sees that slot's own
  // properties.
  source.shown = shown_in_box([&host, slot](int property) {
    return host.read_property(preview_window::kWindow, slot, property);
  });
  host.load_picture(preview_window::kWindow, slot, std::move(source),
                    [&host, name = std::move(name), slot](const LoadedPicture& loaded) {
                      // Only Refusal::None writes the picture; both refusals leave the slot's
                      // property as it was.
                      switch (loaded.refusal) {
                        case LoadedPicture::Refusal::Unreadable:
                          return refuse(host, "无法读取图片文件:", name, loaded.reason);
                        case LoadedPicture::Refusal::Unusable:
                          return refuse(host, "无法使用这个图片文件:", name, loaded.reason);
                        case LoadedPicture::Refusal::None:
                          return host.write_property(preview_window::kWindow, slot,
                                                     prop::picture_box::kPicture, loaded.picture);
                      }
                    });
}

}  // namespace cp
