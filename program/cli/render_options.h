#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cp::cli {

enum class OutputFormat { Bmp, Png, Gif };

// What `captcha-prank render` was asked for. Characters and slot_files not given keep their
// declared defaults.
struct RenderOptions {
  std::array<std::optional<std::string>, 4> characters;  // prompt characters 1 to 4
  std::array<std::optional<std::string>, 8> slot_files;  // picture files for slot_files 1 to 8
  int scale = 1;
  std::string output;                        // "-": standard output
  OutputFormat format = OutputFormat::Png;   // by the output's name, or --format for "-"
  std::optional<OutputFormat> asked_format;  // --format, when given
};

inline constexpr int kMaxScale = 4;
inline constexpr std::size_t kMaxCharacterBytes = 2;  // in GB18030, as the edit boxes allow

// A usage error: what was wrong, in one line.
struct UsageError {
  std::string message;
};

// The arguments after "render".
std::variant<RenderOptions, UsageError> parse_render_options(const std::vector<std::string>& args);

}  // namespace cp::cli
