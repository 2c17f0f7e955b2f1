#pragma once

#include "core/model/value.h"

// The control panel: four edit boxes for the prompt characters, eight buttons that change the
// slot pictures, and the generate button.
namespace cp::control_panel {

inline constexpr WindowNumber kWindow = 0x52010011;
inline constexpr ElementNumber kSelf = 0x06010010;

// Beyond the declared controls: the save dialogs of "另存为GIF…" and "另存为PNG…", each with a
// memory of its own.
inline constexpr ElementNumber 通用对话框_另存GIF = 0x16010066;
inline constexpr ElementNumber 通用对话框_另存PNG = 0x16010065;
inline constexpr ElementNumber 通用对话框_保存 = 0x16010064;
inline constexpr ElementNumber 通用对话框_打开 = 0x16010050;
inline constexpr ElementNumber 标签11 = 0x1601004F;
inline constexpr ElementNumber 按钮9 = 0x1601004E;
inline constexpr ElementNumber 按钮8 = 0x1601004D;
inline constexpr ElementNumber 按钮7 = 0x1601004C;
inline constexpr ElementNumber 按钮6 = 0x1601004B;
inline constexpr ElementNumber 按钮5 = 0x1601004A;
inline constexpr ElementNumber 标签10 = 0x16010049;
inline constexpr ElementNumber 标签9 = 0x16010048;
inline constexpr ElementNumber 标签8 = 0x16010047;
inline constexpr ElementNumber 标签7 = 0x1601003A;
inline constexpr ElementNumber 标签6 = 0x16010039;
inline constexpr ElementNumber 标签5 = 0x16010038;
inline constexpr ElementNumber 标签4 = 0x16010037;
inline constexpr ElementNumber 按钮4 = 0x16010036;
inline constexpr ElementNumber 按钮3 = 0x16010035;
inline constexpr ElementNumber 按钮2 = 0x16010034;
inline constexpr ElementNumber 标签3 = 0x16010033;
inline constexpr ElementNumber 标签2 = 0x16010032;
inline constexpr ElementNumber 按钮1 = 0x16010031;
inline constexpr ElementNumber 标签1 = 0x16010030;
inline constexpr ElementNumber 分组框1 = 0x1601002E;
inline constexpr ElementNumber 编辑框4 = 0x1601001B;
inline constexpr ElementNumber 编辑框3 = 0x1601001A;
inline constexpr ElementNumber 编辑框2 = 0x16010019;
inline constexpr ElementNumber 编辑框1 = 0x16010016;

}  // namespace cp::control_panel
