#pragma once

#include <sys/types.h>
#include <string>

#include "core/model/file_reading.h"

namespace cp {

// Why a file could not be had, from the error that the system gave (errno): the common causes
// in the core's words, anything else with the system's text after the general words.
std::string file_reason(int error_number, FileAccess access);

// What a file of this type (st_mode) is, and why it is neither read nor replaced when it is no
// regular file.
FileKind kind_of(mode_t mode);
std::string not_regular_reason(mode_t mode);

}  // namespace cp
