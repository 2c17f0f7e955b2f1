#pragma once

#include <QFont>

namespace cp {

// The desktop's default font for controls, used where a control declares none.
QFont default_gui_font();

}  // namespace cp
