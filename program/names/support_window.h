#pragma once

#include "core/model/value.h"

// The support window, shown modally at start: four ways to support the author, or to go.
namespace cp::support_window {

inline constexpr WindowNumber kWindow = 0x5201006A;
inline constexpr ElementNumber kSelf = 0x06010069;

inline constexpr ElementNumber 按钮4 = 0x16010079;
inline constexpr ElementNumber 图片框2 = 0x16010078;
inline constexpr ElementNumber 分组框1 = 0x16010076;
inline constexpr ElementNumber 按钮3 = 0x16010074;
inline constexpr ElementNumber 按钮2 = 0x16010072;
inline constexpr ElementNumber 按钮1 = 0x16010070;
inline constexpr ElementNumber 标签1 = 0x1601006D;
inline constexpr ElementNumber 图片框1 = 0x1601006B;

}  // namespace cp::support_window
