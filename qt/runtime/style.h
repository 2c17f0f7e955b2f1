#pragma once

#include <QColor>
#include <QFont>

#include <cstdint>

#include "core/model/font_look.h"

namespace cp {

// A stored colour (0x00BBGGRR, or the button-face marker) as the desktop shows it now.
QColor resolve_colour(std::int32_t colour);

// A font as realised: its face (one the desktop lacks mapped to a similar one), pixel height,
// weight and styles, or the default GUI font.
QFont realise_font(const FontLook& font);

// Stand-ins for the declared Chinese faces where the desktop lacks them.
void install_font_substitutions();

}  // namespace cp
