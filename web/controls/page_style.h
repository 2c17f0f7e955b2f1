#pragma once

#include <cstdint>
#include <string>

#include "core/model/font_look.h"

namespace cp {

// A font as a CSS font: its style, weight and pixel height, the declared face first, then the
// faces that stand in for it, as the desktop substitutes them.
std::string css_font(const FontLook& font);

// A font's underline and strike-out as a CSS text decoration line.
std::string css_decoration(const FontLook& font);

// A stored colour (0x00BBGGRR, or the button-face marker) as 0xRRGGBB.
int page_rgb(std::int32_t colour);

}  // namespace cp
