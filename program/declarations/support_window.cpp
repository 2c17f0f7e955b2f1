/*
 * Builds the support window's declaration: the window, four buttons, a group box, a label and two
 * picture boxes. CP_NAMED passes each control's number and name together. Each button calls one
 * handler from support_actions. The window's close event goes to refuse_to_close. Both picture
 * boxes show an embedded asset on the button-face colour.
 */
#include "program/declarations/all_windows.h"

#include "program/assets/assets.h"
#include "program/declarations/builders.h"
#include "program/names/support_window.h"
#include "program/support/support_actions.h"

namespace cp::support_window {

WindowDecl declaration() {
  using declare::picture;
  // Read once and used as the background of both picture boxes.
  const std::int32_t face = colour_value(kButtonFace);
  // Escape may ask the window to close, but the kCanBeClosed handler answers false. The buttons,
  // which destroy the window themselves, remain the way out.
  ElementDecl self = declare::window(
      kSelf, {.title = "滋瓷下本软件呗      (′ε｀)", .border_style = 4, .esc_closes = true},
      {{event::kCanBeClosed, refuse_to_close}});
  // The place is set after the builder, which takes none here: left 50, top 50, 405 wide and 296
  // high.
  self.place = {50, 50, 405, 296};
  // 图片框2 names 分组框1 as its parent, so its {2, 13} is measured inside the group box. Every other
  // control has parent 0 and is placed on the window.
  return {kWindow,
          {
              std::move(self),
              declare::button(CP_NAMED(按钮4), 0, {216, 232, 56, 24}, "直接走开", go_away),
              declare::picture_box(CP_NAMED(图片框2), 分组框1, {2, 13, 152, 144}, face,
                                   picture(assets::support_qr_png), 2),
              declare::group_box(CP_NAMED(分组框1), {8, 104, 160, 160}, "劳资土豪直接支付宝"),
              declare::button(CP_NAMED(按钮3), 0, {8, 72, 160, 24}, "滋瓷方式②:下载个看图软件",
                              download_viewer),
              declare::button(CP_NAMED(按钮2), 0, {8, 40, 160, 24}, "滋瓷方式②:下载浏览器",
                              download_browser),
              declare::button(CP_NAMED(按钮1), 0, {8, 8, 160, 24}, "滋瓷方式①:设置主页",
                              copy_home_page),
              declare::label(CP_NAMED(标签1), 0, {184, 64, 208, 64},
                             "土豪大姥爷\r\n小弟做个小软件不容易\r\n滋瓷滋瓷打赏下呗~~\r\n给跪了↘",
                             {.colour = rgb(0xFF5080),
                              .h_align = 1,
                              .word_wrap = true,
                              .font = font_bytes({.height = -14, .weight = 400})}),
              declare::picture_box(CP_NAMED(图片框1), 0, {288, 136, 104, 120}, face,
                                   picture(assets::support_cartoon_jpg), 1),
          }};
}

}  // namespace cp::support_window
