#include <algorithm>

#include "core/model/file_reading.h"
#include "win32/platform/file_reasons.h"
#include "win32/platform/handle.h"
#include "win32/platform/win32_platform.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

// ReadFile and WriteFile count in 32 bits.
constexpr DWORD kMaxTransfer = DWORD{1} << 30;

FileContent refused(std::string reason) { return {{}, std::move(reason)}; }
std::string read_error() { return file_reason(GetLastError(), FileAccess::Read); }

// An open file handle as the core reads it.
class HandleFile : public OpenedFile {
 public:
  explicit HandleFile(HANDLE file) : file_(file) {}

  // Only a file on a disk is read: a pipe, a console or another device could keep the read
  // waiting for a writer that never comes.
  FileFacts facts() override {
    switch (GetFileType(file_)) {
      case FILE_TYPE_DISK:
        break;
      case FILE_TYPE_PIPE:
        return {.kind = FileKind::Pipe};
      default:
        return {.kind = FileKind::Device};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file_, &info)) return {.error = read_error()};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {.kind = FileKind::Folder};
    return {.size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow};
  }

  BytesRead read(std::span<std::uint8_t> into) override {
    DWORD now = 0;
    const auto ask = static_cast<DWORD>(std::min<std::size_t>(into.size(), kMaxTransfer));
    if (!ReadFile(file_, into.data(), ask, &now, nullptr)) return {0, read_error()};
    return {now, {}};
  }

 private:
  HANDLE file_;
};

}  // namespace

// A folder is told by its attributes before anything is opened; the open file is then asked
// what it is, since a name may stand for a pipe or a device. Opening never waits: a pipe without
// a free instance fails at once.
FileContent Win32Platform::read_file_under(const std::string& name, const ReadRules& rules) {
  if (name.empty()) return refused(std::string(text_of(FileReason::NoName)));
  const std::wstring path = to_wide(name);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return refused(std::string(text_of(FileReason::Folder)));
  }
  const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return refused(read_error());
  HandleFile opened(file.get());
  return read_file_whole(opened, rules);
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
  if (name.empty()) return std::string(text_of(FileReason::NoName));
  const std::wstring path = to_wide(name);
  const std::wstring folder = folder_of(path);
  if (folder.empty() || GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return file_reason(ERROR_PATH_NOT_FOUND, FileAccess::Write);
  }
  const DWORD existing = GetFileAttributesW(path.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::string(text_of(FileReason::Folder));  // never renamed over a folder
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
