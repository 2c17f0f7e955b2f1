#pragma once

#include <string>
#include <string_view>

namespace cp {

// The model's texts are UTF-8; every Win32 call of the program takes UTF-16, so that Chinese
// texts and file names work whatever the system's ANSI code page. Windows' file names may hold
// unpaired surrogates, which no UTF-8 text can: they are carried as the three bytes that UTF-8
// would give a lone surrogate (as WTF-8 does), so that a name read from the desktop comes back
// unchanged. Bytes that are no UTF-8 at all become U+FFFD each.
std::wstring to_wide(std::string_view utf8);
std::string to_utf8(std::wstring_view utf16);

}  // namespace cp
