#pragma once

#include "core/model/value.h"

// The preview window: the login-page picture with the eight picture slots and the four prompt
// characters over it.
namespace cp::preview_window {

inline constexpr WindowNumber kWindow = 0x52010001;
inline constexpr ElementNumber kSelf = 0x06010000;

inline constexpr ElementNumber 图片框9 = 0x1601000F;
inline constexpr ElementNumber 图片框5 = 0x1601000E;
inline constexpr ElementNumber 图片框8 = 0x1601000D;
inline constexpr ElementNumber 图片框4 = 0x1601000C;
inline constexpr ElementNumber 图片框3 = 0x1601000B;
inline constexpr ElementNumber 图片框6 = 0x1601000A;
inline constexpr ElementNumber 图片框7 = 0x16010009;
inline constexpr ElementNumber 图片框2 = 0x16010008;
inline constexpr ElementNumber 透明标签4 = 0x16010007;
inline constexpr ElementNumber 透明标签3 = 0x16010006;
inline constexpr ElementNumber 透明标签2 = 0x16010004;
inline constexpr ElementNumber 透明标签1 = 0x16010003;
inline constexpr ElementNumber 图片框1 = 0x16010002;

}  // namespace cp::preview_window
