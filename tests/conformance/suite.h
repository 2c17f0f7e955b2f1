#pragma once

// Helpers shared by the conformance tests: the suites' files and their reference pictures.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/decode/decode.h"

namespace cp::conformance {

// A path inside the conformance folder.
std::filesystem::path testdata(const std::string& relative);

// Every file below a folder of the conformance data whose name ends in one of the suffixes
// (compared without letter case), sorted by path.
std::vector<std::filesystem::path> files_in(const std::string& relative,
                                            const std::vector<std::string>& suffixes);

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);

// The file below `folder` of the conformance data, decoded.
decode::Result decode_file(const std::string& folder, const std::string& relative);

// Why a result is not a picture, for a failure message: the refusal's reason, or "decoded".
std::string refusal(const decode::Result& result);

// A reference PNG as straight RGBA, through libpng; nothing when it cannot be read.
std::optional<decode::Picture> read_reference_png(const std::filesystem::path& path);

// Where a decoded picture differs from its reference by more than `tolerance` in a sample,
// worded as "got ..., want ..."; empty when they match. A pixel that is fully transparent in
// both matches whatever its colour.
std::string difference(const decode::Picture& got, const decode::Picture& want, int tolerance = 0);

}  // namespace cp::conformance
