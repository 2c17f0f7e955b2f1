#pragma once

#include <sys/types.h>
#include <string>

namespace cp {

// Why a file could not be had, in the program's language: the common causes in words of their
// own, anything else with the system's text after a general one.
enum class FileAccess { Read, Write };
std::string file_reason(int error_number, FileAccess access);

// Why a file of this type (st_mode) is not read or replaced: a folder, a pipe, a device...
std::string not_regular_reason(mode_t mode);

inline constexpr const char* kEmptyFileReason = "文件是空的";
inline constexpr const char* kTooLargeReason = "文件太大";
inline constexpr const char* kNoNameReason = "没有文件名";
inline constexpr const char* kOutOfMemoryReason = "内存不足";

}  // namespace cp
