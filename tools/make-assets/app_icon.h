#pragma once

// The program's icon for desktop menus and software centres: a CAPTCHA panel of four picture
// tiles, two of them penguins, with a green tick for the right answer. One drawing serves
// every size of the hicolor icon theme and the scalable SVG.

#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "asset_files.h"

namespace make_assets {

// The icon's name in an icon theme: the program's own name, as its menu entry gives it.
inline constexpr const char* kAppIconName = "captcha-prank";

// The sizes that desktops look up in the hicolor theme's fixed-size folders.
inline constexpr std::array kAppIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QImage draw_app_icon(int size);  // transparent outside the rounded card
Bytes draw_app_icon_svg();

// hicolor/<n>x<n>/apps/<icon_name>.png for every size and hicolor/scalable/apps/<icon_name>.svg,
// named relative to the folder of an icon theme.
std::vector<AssetFile> app_icon_files(const std::string& icon_name);

}  // namespace make_assets
