#pragma once

#include <string>
#include <string_view>

#include "core/model/host.h"

namespace cp {

// The "错误" box: what failed, the file it concerns (as the platform names it to the user), and
// why.
void refuse(Host& host, std::string_view what, std::string_view name, std::string_view why);

// How a box names a picture that came without a file.
inline constexpr std::string_view kUnnamedPicture = "拖入的图片";

// The one path of every picture into a slot, however it came (the open dialog, a drop, the
// clipboard): a file is read only when its first bytes are a picture's and it is not larger
// than a picture can be; the picture is decoded once off the user-interface thread. Whatever
// cannot be used (unreadable, no picture, too large, memory running short) is refused with its
// name and the reason, and the slot keeps its picture.
void load_picture(Host& host, ElementNumber slot, PictureSource source);

}  // namespace cp
