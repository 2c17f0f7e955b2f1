/*
 * Tests Win32Platform's files on real ones in a TemporaryFolder. read_file_under, with its
 * ReadRules, reads regular files within a byte limit and gives a Chinese reason for each refusal,
 * and it also works from a worker thread. write_file replaces files whole and leaves no extra file
 * behind when it fails, and set_current_directory moves dialog_folder. Helpers make files with
 * CreateFileW, read them back through the platform, list a folder and build ReadRules.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <future>

#include "temporary_folder.h"
#include "win32/platform/handle.h"
#include "win32/platform/win32_platform.h"
#include "win32/text/wide_text.h"

namespace cp {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

void make_file(const std::string& name, std::string_view content) {
  // CREATE_ALWAYS empties a file that already exists, so the content is always exactly what is
  // given.
  const Handle file(CreateFileW(to_wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  // An ASSERT in a void helper leaves only the helper; the test goes on.
  ASSERT_TRUE(file.valid()) << name;
  DWORD written = 0;
  ASSERT_TRUE(
      WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
}

std::string content_of(const std::string& name) {
  Win32Platform platform;
  const FileContent content = platform.read_file(name);
  return {content.bytes.begin(), content.bytes.end()};
}

// The names in the folder, to see that a failed write leaves nothing behind.
std::vector<std::wstring> listing(const TemporaryFolder& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  // "*" also finds the "." and ".." entries, which are skipped below.
  HANDLE search = FindFirstFileW(to_wide(folder.file("*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

ReadRules rules(std::uint64_t max_bytes, std::size_t first_bytes = 0,
                std::function<std::string(std::span<const std::uint8_t>)> refuse = {}) {
  // By default first_bytes is 0 and refuse is empty, as most cases below use.
  return {.max_bytes = max_bytes, .first_bytes = first_bytes, .refuse = std::move(refuse)};
}

TEST(Win32Files, ReadsRegularFilesAndSaysInWordsWhyOthersAreRefused) {
  const TemporaryFolder folder;
  make_file(folder.file("图片.png"), "picture bytes");
  make_file(folder.file("empty"), "");
  CreateDirectoryW(to_wide(folder.file("文件夹")).c_str(), nullptr);
  // The process id in the name keeps runs side by side from meeting on one pipe.
  const std::wstring pipe_name =
      L"\\\\.\\pipe\\captcha-prank-" + std::to_wstring(GetCurrentProcessId());
  // A pipe with a server and no writer: a read that opened it the waiting way would hang.
  const Handle pipe(CreateNamedPipeW(pipe_name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 4, 0,
                                     0, 0, nullptr));
  ASSERT_TRUE(pipe.valid());
  const auto first_is_x = [](std::span<const std::uint8_t> first) {
    // An empty string accepts; any first byte but 'x' returns the reason, so "picture bytes" is
    // refused.
    return first.size() == 1 && first[0] == 'x' ? std::string() : std::string("不是图片");
  };

  struct Case {
    const char* what;
    std::string name;
    ReadRules rules;
    std::string content;
    std::string reason;
  };
  // "picture bytes" is 13 bytes, so a limit of 12 refuses it and 13 reads it: the limit includes
  // its own size.
  const Case cases[] = {
      {"a file with a Chinese name", folder.file("图片.png"), rules(100), "picture bytes", ""},
      {"a missing file", folder.file("没有.png"), rules(100), "", "文件不存在"},
      {"a missing folder", folder.file("没有\\a.png"), rules(100), "", "文件夹不存在"},
      {"a folder", folder.file("文件夹"), rules(100), "", "这是一个文件夹"},
      {"an empty file", folder.file("empty"), rules(100), "", "文件是空的"},
      {"a file over the limit", folder.file("图片.png"), rules(12), "", "文件太大"},
      {"a file at the limit", folder.file("图片.png"), rules(13), "picture bytes", ""},
      {"first bytes refused", folder.file("图片.png"), rules(100, 1, first_is_x), "", "不是图片"},
      {"a pipe", to_utf8(pipe_name), rules(100), "", "这是一个管道，不是普通文件"},
      {"a device", "NUL", rules(100), "", "这是一个设备，不是普通文件"},
      {"no name", "", rules(100), "", "没有文件名"},
  };
  Win32Platform platform;
  for (const auto& c : cases) {
    const FileContent got = platform.read_file_under(c.name, c.rules);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), c.content) << c.what;
    EXPECT_EQ(got.error, c.reason) << c.what;
  }
}

TEST(Win32Files, ReadsFromAWorkerThread) {
  const TemporaryFolder folder;
  make_file(folder.file("a.bin"), "worker");
  Win32Platform platform;
  // launch::async runs the read on another thread, and get waits for its result.
  auto read = std::async(std::launch::async,
                         [&] { return platform.read_file_under(folder.file("a.bin"), rules(10)); });
  EXPECT_EQ(read.get().bytes, bytes_of("worker"));
}

TEST(Win32Files, WritesNewFilesAndReplacesOldOnesWhole) {
  const TemporaryFolder folder;
  Win32Platform platform;
  const std::string name = folder.file("导出.bmp");
  EXPECT_EQ(platform.write_file(name, bytes_of("first")), "");
  EXPECT_EQ(content_of(name), "first");
  EXPECT_EQ(platform.write_file(name, bytes_of("second, longer")), "");
  EXPECT_EQ(content_of(name), "second, longer");
  // The listing holds the file alone, so neither write left any other file.
  EXPECT_EQ(listing(folder), std::vector<std::wstring>{L"导出.bmp"});
}

TEST(Win32Files, AWriteThatFailsKeepsWhatWasThereAndLeavesNothingBehind) {
  const TemporaryFolder folder;
  Win32Platform platform;
  const std::string locked = folder.file("只读.bmp");
  make_file(locked, "kept");
  // A read-only file makes the write fail with the permission reason; the attribute is cleared at
  // the end so the folder can be removed.
  SetFileAttributesW(to_wide(locked).c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string folder_name = folder.file("文件夹");
  CreateDirectoryW(to_wide(folder_name).c_str(), nullptr);

  EXPECT_EQ(platform.write_file(locked, bytes_of("new")), "没有写入这个位置的权限");
  EXPECT_EQ(content_of(locked), "kept");
  EXPECT_EQ(platform.write_file(folder_name, bytes_of("new")), "这是一个文件夹");
  EXPECT_EQ(platform.write_file(folder.file("没有\\a.bmp"), bytes_of("new")), "文件夹不存在");
  EXPECT_EQ(platform.write_file("", bytes_of("new")), "没有文件名");

  auto names = listing(folder);
  std::sort(names.begin(), names.end());
  // Sorted, because the listing's order is not relied on.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"只读.bmp", L"文件夹"}));
  SetFileAttributesW(to_wide(locked).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32Files, TheCurrentDirectoryBecomesTheDialogsFolder) {
  const TemporaryFolder folder;
  Win32Platform platform;
  const std::string first = platform.dialog_folder();
  EXPECT_FALSE(first.empty());
  ASSERT_TRUE(platform.set_current_directory(folder.path()));
  EXPECT_EQ(platform.dialog_folder(), folder.path());
  // A folder that does not exist cannot become current, and the call returns false.
  EXPECT_FALSE(platform.set_current_directory(folder.file("没有")));
}

}  // namespace
}  // namespace cp
