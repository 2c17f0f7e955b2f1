#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cp {

// A kind of picture file that the decoders read, by its extension and its media type.
struct PictureFileType {
  std::string_view extension;  // with the dot, lower case
  std::string_view media_type;
};

inline constexpr std::array<PictureFileType, 9> kPictureFileTypes = {{
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".bmp", "image/bmp"},
    {".dib", "image/bmp"},
    {".png", "image/png"},
    {".gif", "image/gif"},
    {".ico", "image/x-icon"},
    {".cur", "image/x-icon"},
    {".pcx", "image/x-pcx"},
}};

// The media type of a file by its name's extension (any letter case); a file of no picture type
// is "application/octet-stream".
std::string_view media_type_of(std::string_view file_name);

// What a browser's file chooser is told to offer for a file dialog's filters ("*.jpg" and the
// like): each pattern's media type beside its extension, and for "*.*" (the program tells a
// picture by its content, not its name) every picture type, so that a phone offers its camera
// and its photo library. Comma-separated, each once, as an input's accept attribute takes it.
std::string chooser_types(const std::vector<std::pair<std::string, std::string>>& filters);

}  // namespace cp
