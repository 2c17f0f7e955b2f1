#include <algorithm>
#include <new>

#include "win32/platform/file_reasons.h"
#include "win32/platform/handle.h"
#include "win32/platform/win32_platform.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// What read_file takes without rules of its own: more than any file the program reads.
constexpr std::uint64_t kMaxReadBytes = std::uint64_t{1} << 30;
// ReadFile and WriteFile count in 32 bits.
constexpr DWORD kMaxTransfer = DWORD{1} << 30;

FileContent refused(std::string reason) { return {{}, std::move(reason)}; }
FileContent refused_with_last_error() {
  return refused(file_reason(GetLastError(), FileAccess::Read));
}

// Reads until `size` bytes have come or the file ends; false with the error on a failure.
bool read_up_to(HANDLE file, std::uint8_t* into, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    DWORD now = 0;
    const auto ask = static_cast<DWORD>(std::min<std::size_t>(size - got, kMaxTransfer));
    if (!ReadFile(file, into + got, ask, &now, nullptr)) return false;
    if (now == 0) break;
    got += now;
  }
  return true;
}

// Only a file on a disk is read: a pipe, a console or another device could keep the read
// waiting for a writer that never comes.
std::string not_a_disk_file(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
      return {};
    case FILE_TYPE_PIPE:
      return kPipeReason;
    default:
      return kDeviceReason;
  }
}

FileContent read_open_file(HANDLE file, const ReadRules& rules) {
  if (std::string reason = not_a_disk_file(file); !reason.empty()) return refused(reason);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return refused_with_last_error();
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return refused(kFolderReason);
  const std::uint64_t size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
  if (size == 0) return refused(kEmptyFileReason);
  if (size > rules.max_bytes) return refused(kTooLargeReason);
  std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(rules.first_bytes, size));
  std::size_t got = 0;
  if (!read_up_to(file, bytes.data(), bytes.size(), got)) return refused_with_last_error();
  bytes.resize(got);
  if (rules.refuse) {
    std::string reason = rules.refuse(bytes);
    if (!reason.empty()) return refused(std::move(reason));
  }
  const std::size_t first = bytes.size();
  bytes.resize(static_cast<std::size_t>(size));
  if (!read_up_to(file, bytes.data() + first, bytes.size() - first, got)) {
    return refused_with_last_error();
  }
  bytes.resize(first + got);  // a file that shrank meanwhile
  return {std::move(bytes), {}};
}

}  // namespace

FileContent Win32Platform::read_file(const std::string& name) {
  return read_file_under(name, {.max_bytes = kMaxReadBytes, .first_bytes = 0, .refuse = {}});
}

// A folder is told by its attributes before anything is opened; the open file is then asked
// what it is, since a name may stand for a pipe or a device. Opening never waits: a pipe without
// a free instance fails at once.
FileContent Win32Platform::read_file_under(const std::string& name, const ReadRules& rules) {
  if (name.empty()) return refused(kNoNameReason);
  try {
    const std::wstring path = to_wide(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return refused(kFolderReason);
    }
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) return refused_with_last_error();
    return read_open_file(file.get(), rules);
  } catch (const std::bad_alloc&) {
    return refused(kOutOfMemoryReason);
  }
}

namespace {

std::wstring folder_of(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  wchar_t* file_part = nullptr;
  DWORD length =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &file_part);
  if (length >= full.size()) {
    full.resize(length);
    length = GetFullPathNameW(path.c_str(), length, full.data(), &file_part);
  }
  if (length == 0 || !file_part) return {};
  return full.substr(0, static_cast<std::size_t>(file_part - full.data()));
}

std::string write_error() { return file_reason(GetLastError(), FileAccess::Write); }

std::string write_all(HANDLE file, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kMaxTransfer));
    if (!WriteFile(file, bytes.data(), ask, &written, nullptr)) return write_error();
    bytes = bytes.subspan(written);
  }
  if (!FlushFileBuffers(file)) return write_error();
  return {};
}

// Writes the bytes to a new file of a unique name in the folder; its name, or the error.
std::string write_temporary(const std::wstring& folder, std::span<const std::uint8_t> bytes,
                            std::wstring& temporary) {
  wchar_t name[MAX_PATH + 1] = {};
  if (!GetTempFileNameW(folder.c_str(), L"cp", 0, name)) return write_error();
  temporary = name;
  const Handle file(CreateFileW(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return write_error();
  return write_all(file.get(), bytes);
}

}  // namespace

// Written beside the target and renamed over it only when complete, so a failure never leaves a
// truncated file or destroys the one that was there.
std::string Win32Platform::write_file(const std::string& name,
                                      std::span<const std::uint8_t> bytes) {
  if (name.empty()) return kNoNameReason;
  const std::wstring path = to_wide(name);
  const std::wstring folder = folder_of(path);
  if (folder.empty() || GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return file_reason(ERROR_PATH_NOT_FOUND, FileAccess::Write);
  }
  const DWORD existing = GetFileAttributesW(path.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY)) {
    return kFolderReason;  // never renamed over a folder
  }
  // A read-only file is not replaced, whatever the file system would let a rename do.
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) {
    return file_reason(ERROR_ACCESS_DENIED, FileAccess::Write);
  }
  std::wstring temporary;
  std::string error = write_temporary(folder, bytes, temporary);
  if (error.empty() && !MoveFileExW(temporary.c_str(), path.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = write_error();
  }
  if (!error.empty() && !temporary.empty()) DeleteFileW(temporary.c_str());
  return error;
}

}  // namespace cp
