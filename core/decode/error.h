#pragma once

#include <string_view>

namespace cp::decode {

// Why picture bytes gave no picture. One closed list; message() is the only place that words it.
enum class Error {
  Empty,          // no bytes at all
  NotRecognised,  // no format's signature matches
  Truncated,      // the data ends before the picture does
  Corrupt,        // a structure of the format is invalid
  Unsupported,    // a valid variant of the format that no decoder here reads
  TooLarge,       // more pixels than kMaxPixels
  OutOfMemory,
};

// The reason in the program's language, for the message box that refuses a picture.
std::string_view message(Error error);

}  // namespace cp::decode
