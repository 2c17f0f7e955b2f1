#pragma once

#include <span>
#include <vector>

#include "core/model/declaration.h"
#include "core/picture/known_preparation.h"
#include "program/assets/assets.h"

namespace cp {

// What the build prepared of an embedded picture (tools/prepare-pictures): the picture in each
// look that a declared picture box shows it in.
std::span<const KnownPreparation> known_preparations(const assets::Asset& asset);

// The declarations with every embedded picture carrying what the build prepared of it, so
// that the windows and the render show the declared pictures without decoding them.
std::vector<WindowDecl> with_known_pictures(std::span<const WindowDecl> windows);
WindowDecl with_known_pictures(WindowDecl window);

}  // namespace cp
