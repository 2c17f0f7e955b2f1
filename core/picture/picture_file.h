#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace cp {

// The largest picture file worth reading: a picture at the decoders' pixel limit takes 512 MiB
// as an uncompressed 32-bit BMP, and no format stores it in much more.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{600} << 20;

// How many first bytes tell whether a file can be a picture at all.
inline constexpr std::size_t kPictureSignatureBytes = 8;

// Why a file that starts with these bytes is no picture of a format the program reads, or
// nothing when it may be one.
std::string why_not_a_picture(std::span<const std::uint8_t> first_bytes);

}  // namespace cp
