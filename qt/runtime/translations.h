#pragma once

namespace cp {

// Qt's own texts (dialog buttons, file dialogs, context menus of edit boxes) in Chinese,
// whatever the desktop's language, like everything else the program says. Call once, after
// the application object exists; false when the translations are not installed.
bool install_chinese_translations();

}  // namespace cp
