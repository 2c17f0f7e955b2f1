/*
 * Declares the always-on-top preview window. An 824 by 560 background picture box, 图片框1, is the
 * parent of eight 67 by 67 picture slots and four transparent prompt labels. The labels take the
 * same character, font and colour from prompt_styles() as the control panel's edit boxes, so both
 * start out alike. Every picture is loaded from an embedded asset named in the table.
 */
#include "app/declarations/preview_window.h"

#include "app/declarations/builders.h"
#include "app/declarations/prompt_style.h"
#include "app/start.h"

namespace cp::preview_window {
namespace {

// Every slot is parented to 图片框1 and uses display mode 2, whereas the background box itself uses
// mode 0.
ElementDecl slot(ElementNumber number, std::string_view name, Place place, const char* asset) {
  // Slots are white around a picture that does not fill them, and fit it in centred.
  return declare::picture_box(number, name, 图片框1, place, rgb(0xFFFFFF), declare::picture(asset), 2);
}

// The index picks prompt_styles()[index] and must be between 0 and 3; for example, 透明标签3 passes 2
// and shows "企".
ElementDecl prompt(ElementNumber number, std::string_view name, Place place, int index) {
  const auto& style = declare::prompt_styles()[static_cast<std::size_t>(index)];
  return declare::transparent_label(number, name, place, 图片框1, style.character, style.font,
                                    style.colour);
}

}  // namespace

WindowDecl declaration() {
  using declare::picture;
  // Only the created event is handled here, through on_preview_created. The window cannot be
  // closed with Esc and stays above other windows.
  ElementDecl self = declare::window(kSelf,
                                     {.title = "Vexlo 验证码恶搞生成器       QQ:Orvandelix",
                                      .border_style = 2,
                                      .esc_closes = false,
                                      .always_on_top = true},
                                     {{event::kCreated, on_preview_created}});
  // The window is 827 by 585, a little larger than the 824 by 560 background box it holds.
  self.place = {50, 50, 827, 585};
  return {kWindow,
          {
              std::move(self),
              slot(CP_NAMED(图片框9), {480, 333, 67, 67}, "slot9.jpg"),
              slot(CP_NAMED(图片框5), {480, 261, 67, 67}, "slot5.jpg"),
              slot(CP_NAMED(图片框8), {408, 333, 67, 67}, "slot8.jpg"),
              slot(CP_NAMED(图片框4), {408, 261, 67, 67}, "slot4.jpg"),
              slot(CP_NAMED(图片框3), {336, 261, 67, 67}, "slot3.jpg"),
              slot(CP_NAMED(图片框6), {264, 333, 67, 67}, "slot6.jpg"),
              slot(CP_NAMED(图片框7), {336, 332, 67, 67}, "slot7.jpg"),
              slot(CP_NAMED(图片框2), {264, 261, 67, 67}, "slot2.png"),
              prompt(CP_NAMED(透明标签4), {442, 224, 32, 26}, 3),
              prompt(CP_NAMED(透明标签3), {424, 226, 24, 24}, 2),
              prompt(CP_NAMED(透明标签2), {402, 220, 24, 24}, 1),
              prompt(CP_NAMED(透明标签1), {384, 224, 24, 24}, 0),
              declare::picture_box(CP_NAMED(图片框1), 0, {0, 0, 824, 560}, colour_value(kButtonFace),
                                   picture("background.png"), 0),
          }};
}

}  // namespace cp::preview_window
