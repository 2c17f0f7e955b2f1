#pragma once

#include <QColor>
#include <QFont>

#include "core/model/value.h"

namespace cp {

// A stored colour (0x00BBGGRR, or the button-face marker) as the desktop shows it now.
QColor resolve_colour(std::int32_t colour);

// A font value as realised: a 60-byte record gives its face, height, weight and styles (a face
// the desktop lacks is mapped to a similar one); anything else gives the default font.
QFont realise_font(const Value& font);

// Stand-ins for the declared Chinese faces where the desktop lacks them.
void install_font_substitutions();

}  // namespace cp
