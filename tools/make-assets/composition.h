#pragma once

// The preview window's default composition, drawn from the files as written: the background
// with the eight slot pictures shrunk into their slots and the four prompt characters in
// their fonts. It is how a person first sees the pictures, so that is where to judge them.

#include <filesystem>
#include <string>

namespace make_assets {

void write_composition(const std::filesystem::path& assets, const std::string& png_path);

}  // namespace make_assets
