#pragma once

#include <cstdint>
#include <string>

namespace cp {

// A font value (a font record, or anything else for the default font) as a CSS font: the
// declared face first, then the faces that stand in for it, as the desktop substitutes them.
std::string css_font(const std::string& font);

// A stored colour (0x00BBGGRR, or the button-face marker) as 0xRRGGBB.
int page_rgb(std::int32_t colour);

}  // namespace cp
