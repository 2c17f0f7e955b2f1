#pragma once

// The files of assets/: each name with the recipe that draws and encodes it.

#include <functional>
#include <string>
#include <vector>

#include "encode.h"

namespace make_assets {

struct AssetFile {
  std::string name;
  std::function<Bytes()> make;
};

// The files that program/assets/CMakeLists.txt lists, each with its recipe, in the list's
// order; an error when a listed file has no recipe or a recipe's file is not listed.
std::vector<AssetFile> asset_files(const std::string& home_page);

}  // namespace make_assets
