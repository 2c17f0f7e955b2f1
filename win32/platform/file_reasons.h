#pragma once

#include <windows.h>

#include <string>

namespace cp {

// Why a file could not be had, in the program's language, from the error that Windows gave
// (GetLastError): the common causes in words of their own, anything else with the system's
// text after a general one.
enum class FileAccess { Read, Write };
std::string file_reason(DWORD error, FileAccess access);

inline constexpr const char* kEmptyFileReason = "文件是空的";
inline constexpr const char* kTooLargeReason = "文件太大";
inline constexpr const char* kNoNameReason = "没有文件名";
inline constexpr const char* kOutOfMemoryReason = "内存不足";
inline constexpr const char* kFolderReason = "这是一个文件夹";
inline constexpr const char* kPipeReason = "这是一个管道，不是普通文件";
inline constexpr const char* kDeviceReason = "这是一个设备，不是普通文件";

}  // namespace cp
