#pragma once

#include <windows.h>

#include <string>

#include "core/model/file_reasons.h"

namespace cp {

// Why a file could not be had, from the error that Windows gave (GetLastError): the common
// causes in the core's words, anything else with the system's text after the general words.
std::string file_reason(DWORD error, FileAccess access);

}  // namespace cp
