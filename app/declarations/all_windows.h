#pragma once

#include <span>

#include "app/model/declaration.h"

namespace cp {

// The declarations of the program's three windows, made once.
std::span<const WindowDecl> all_windows();

}  // namespace cp
