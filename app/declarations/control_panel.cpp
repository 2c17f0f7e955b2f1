/*
 * Declares the control panel window and everything on it. It holds a save dialog and an open
 * dialog, a warning label, the default "生成" button, and a group box with row and position labels
 * beside picture-change buttons. Four edit boxes share the preview's prompt character styles.
 * Local builders fix the repeated sizes, captions and styles so that the table lists only what
 * varies. Each change button's handler is instantiated with a slot index from 0 to 7, and each
 * edit box's mirror handler with a prompt index from 0 to 3.
 */
#include "app/declarations/control_panel.h"

#include "app/declarations/builders.h"
#include "app/declarations/prompt_style.h"
#include "app/start.h"
#include "panel/panel_actions.h"

namespace cp::control_panel {
namespace {

// Only width and height are read from this; each button's left and top come from its own call.
constexpr Place kButtonSize = {0, 0, 104, 20};

// Every change button gets the same caption and the same 104 by 20 size; only the number, parent,
// position and handler differ.
ElementDecl change_button(ElementNumber number, std::string_view name, ElementNumber parent,
                          int left, int top, Handler clicked) {
  return declare::button(number, name, parent, {left, top, kButtonSize.width, kButtonSize.height},
                         "点击此处更换图片", clicked);
}

// Position labels are always placed in 分组框1, sized 40 by 24, in black with the default font. There
// is no word wrap, and the text is aligned by h_align 0.
ElementDecl position_label(ElementNumber number, std::string_view name, int left, int top,
                           std::string caption) {
  return declare::label(number, name, 分组框1, {left, top, 40, 24}, std::move(caption),
                        {.colour = rgb(0x000000)});
}

// The index selects the character, font and colour from prompt_styles(), so it must be between 0
// and 3. Each box is 48 square at top 8; for example, 编辑框3 uses index 2 at left 120.
ElementDecl prompt_box(ElementNumber number, std::string_view name, int left, int index,
                       Handler mirror) {
  const auto& style = declare::prompt_styles()[static_cast<std::size_t>(index)];
  return declare::edit_box(number, name, {left, 8, 48, 48}, style.character, style.font,
                           style.colour, mirror);
}

}  // namespace

// The window's own element comes first and carries the created and will-be-destroyed handlers. Its
// place is set afterwards because window() takes none.
WindowDecl declaration() {
  ElementDecl self = declare::window(kSelf, {.title = "控制台", .border_style = 4, .esc_closes = true},
                                     {{event::kCreated, on_panel_created},
                                      {event::kWillBeDestroyed, on_panel_destroyed}});
  self.place = {50, 50, 240, 396};
  // 按钮1 through 按钮8 map to change_picture<0> through <7>, and 编辑框N mirrors prompt N-1. 按钮9 is
  // passed is_default true, which makes it the window's default button.
  return {kWindow,
          {
              std::move(self),
              declare::common_dialog(CP_NAMED(通用对话框_保存), {200, 320, 26, 26},
                                     {.type = 1, .title = "生成图片", .filter = "BMP图片|*.bmp"}),
              declare::common_dialog(
                  CP_NAMED(通用对话框_打开), {200, 344, 26, 26},
                  {.type = 0, .filter = "JPG图片|*.jpg|BMP图片|*.bmp|PNG图片|*.png|所有文件|*.*"}),
              declare::label(CP_NAMED(标签11), 0, {96, 296, 128, 56},
                             "生成之前请确保 控制台窗口 没有遮挡 预览窗口 ,否则将会导致生成错误",
                             {.colour = rgb(0xBB3D00), .h_align = 1, .word_wrap = true}),
              declare::button(CP_NAMED(按钮9), 0, {8, 280, 80, 80}, "生成", generate, true),
              change_button(CP_NAMED(按钮8), 分组框1, 99, 179, change_picture<7>),
              change_button(CP_NAMED(按钮7), 分组框1, 99, 157, change_picture<6>),
              change_button(CP_NAMED(按钮6), 分组框1, 99, 136, change_picture<5>),
              // Lies on the window itself, over the group box, where its row mates would be.
              change_button(CP_NAMED(按钮5), 0, 107, 176, change_picture<4>),
              position_label(CP_NAMED(标签10), 56, 175, "第四个"),
              position_label(CP_NAMED(标签9), 56, 153, "第三个"),
              position_label(CP_NAMED(标签8), 56, 132, "第二个"),
              position_label(CP_NAMED(标签7), 56, 112, "第一个"),
              position_label(CP_NAMED(标签6), 8, 112, "第二行"),
              position_label(CP_NAMED(标签5), 56, 85, "第四个"),
              position_label(CP_NAMED(标签4), 56, 62, "第三个"),
              change_button(CP_NAMED(按钮4), 分组框1, 99, 87, change_picture<3>),
              change_button(CP_NAMED(按钮3), 分组框1, 99, 65, change_picture<2>),
              change_button(CP_NAMED(按钮2), 分组框1, 99, 42, change_picture<1>),
              position_label(CP_NAMED(标签3), 56, 40, "第二个"),
              position_label(CP_NAMED(标签2), 56, 16, "第一个"),
              change_button(CP_NAMED(按钮1), 分组框1, 99, 18, change_picture<0>),
              position_label(CP_NAMED(标签1), 8, 16, "第一行"),
              declare::group_box(CP_NAMED(分组框1), {8, 64, 216, 208}, "图片更换"),
              prompt_box(CP_NAMED(编辑框4), 176, 3, mirror_prompt<3>),
              prompt_box(CP_NAMED(编辑框3), 120, 2, mirror_prompt<2>),
              prompt_box(CP_NAMED(编辑框2), 64, 1, mirror_prompt<1>),
              prompt_box(CP_NAMED(编辑框1), 8, 0, mirror_prompt<0>),
          }};
}

}  // namespace cp::control_panel
