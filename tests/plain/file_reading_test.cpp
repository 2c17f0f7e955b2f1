// Reading a file that a front end has opened: what it is and its size decide before a byte is
// read, its first bytes before any memory of its size is asked for, and the rest goes straight
// into that memory. Every refusal names its reason and leaves nothing read behind.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/model/file_reading.h"
#include "tests/common/memory_file.h"

namespace cp::testing {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// At most 10 bytes, and only a file whose first of 2 bytes starts with 'x'.
ReadRules x_files(std::uint64_t max_bytes = 10, std::size_t first_bytes = 2) {
  return {.max_bytes = max_bytes,
          .first_bytes = first_bytes,
          .refuse = [](std::span<const std::uint8_t> first) {
            return !first.empty() && first[0] == 'x' ? std::string() : std::string("不是图片");
          }};
}

struct Case {
  const char* name;
  std::string content;
  std::function<void(MemoryFile&)> setup;
  ReadRules rules;
  std::string read;                 // what comes, when the file is read
  std::string error;                // or why it is refused
  std::vector<std::string> asked;   // of the file, in order
  std::vector<std::size_t> places;  // the sizes of the memory asked for
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ReadFile : public ::testing::TestWithParam<Case> {};

TEST_P(ReadFile, LooksAtTheFileInOrderAndReadsTheRestStraightIntoItsPlace) {
  const Case& c = GetParam();
  MemoryFile file(bytes_of(c.content));
  if (c.setup) c.setup(file);
  std::vector<std::size_t> places;
  std::vector<std::uint8_t> place;
  const FileRead got = read_file_into(file, c.rules, [&](std::size_t size) {
    places.push_back(size);
    place.resize(size);
    return std::span<std::uint8_t>(place);
  });
  EXPECT_EQ(got.error, c.error);
  EXPECT_EQ(std::string(place.begin(), place.begin() + static_cast<std::ptrdiff_t>(got.size)),
            c.read);
  EXPECT_EQ(file.asked, c.asked);
  EXPECT_EQ(places, c.places);
}

const auto kind = [](FileKind k) { return [k](MemoryFile& f) { f.kind = k; }; };

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFile,
    ::testing::Values(
        Case{"InPieces",
             "xabcdefg",
             [](MemoryFile& f) { f.piece = 3; },
             x_files(),
             "xabcdefg",
             "",
             {"facts", "read 2", "read 6", "read 3"},
             {8}},
        Case{"WithoutRulesForItsFirstBytes",
             "abcdefgh",
             {},
             {.max_bytes = 8},
             "abcdefgh",
             "",
             {"facts", "read 8"},
             {8}},
        Case{"AtTheLimit",
             "x123456789",
             {},
             x_files(),
             "x123456789",
             "",
             {"facts", "read 2", "read 8"},
             {10}},
        Case{"ShorterThanItsFirstBytes", "x", {}, x_files(), "x", "", {"facts", "read 1"}, {1}},
        Case{"ShrankSinceItsSizeWasTold",
             "xabc",
             [](MemoryFile& f) { f.told_size = 8; },
             x_files(),
             "xabc",
             "",
             {"facts", "read 2", "read 6", "read 4"},
             {8}},
        Case{"GrewSinceItsSizeWasTold",
             "xabcdefg",
             [](MemoryFile& f) { f.told_size = 4; },
             x_files(),
             "xabc",
             "",
             {"facts", "read 2", "read 2"},
             {4}},
        Case{"Folder", "x", kind(FileKind::Folder), x_files(), "", "这是一个文件夹", {"facts"}, {}},
        Case{"Pipe",
             "x",
             kind(FileKind::Pipe),
             x_files(),
             "",
             "这是一个管道，不是普通文件",
             {"facts"},
             {}},
        Case{"Device",
             "x",
             kind(FileKind::Device),
             x_files(),
             "",
             "这是一个设备，不是普通文件",
             {"facts"},
             {}},
        Case{"Socket",
             "x",
             kind(FileKind::Socket),
             x_files(),
             "",
             "这是一个套接字，不是普通文件",
             {"facts"},
             {}},
        Case{"Other", "x", kind(FileKind::Other), x_files(), "", "不是普通文件", {"facts"}, {}},
        Case{"FactsNotHad",
             "x",
             [](MemoryFile& f) { f.facts_error = "拒绝访问"; },
             x_files(),
             "",
             "拒绝访问",
             {"facts"},
             {}},
        Case{"Empty", "", {}, x_files(), "", "文件是空的", {"facts"}, {}},
        Case{"OverTheLimit", "x1234567890", {}, x_files(), "", "文件太大", {"facts"}, {}},
        Case{"FirstBytesRefused", "yabc", {}, x_files(), "", "不是图片", {"facts", "read 2"}, {}},
        Case{"FailsInItsFirstBytes",
             "xabc",
             [](MemoryFile& f) { f.fails_at = 1; },
             x_files(),
             "",
             "读不下去了",
             {"facts", "read 2"},
             {}},
        Case{"FailsInTheRest",
             "xabcdefg",
             [](MemoryFile& f) { f.fails_at = 5; },
             x_files(),
             "",
             "读不下去了",
             {"facts", "read 2", "read 6"},
             {8}}),
    [](const auto& row) { return std::string(row.param.name); });

// Memory that cannot be had for the file refuses it, however it runs short.
TEST(ReadFileMemory, RunningShortOfMemoryForTheFileIsARefusal) {
  MemoryFile thrown(bytes_of("xabc"));
  const FileRead no_memory = read_file_into(
      thrown, x_files(), [](std::size_t) -> std::span<std::uint8_t> { throw std::bad_alloc(); });
  EXPECT_EQ(no_memory.error, "内存不足");

  MemoryFile empty(bytes_of("xabc"));
  const FileRead no_place =
      read_file_into(empty, x_files(), [](std::size_t) { return std::span<std::uint8_t>(); });
  EXPECT_EQ(no_place.error, "内存不足");
  EXPECT_EQ(empty.asked, (std::vector<std::string>{"facts", "read 2"}));
}

// Whole, the bytes are the file's and a refusal holds none.
TEST(ReadFileMemory, AFileReadWholeHasItsBytesAndARefusedOneNone) {
  MemoryFile good(bytes_of("xabcdefg"));
  good.piece = 5;
  const FileContent read = read_file_whole(good, x_files());
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.bytes, bytes_of("xabcdefg"));

  MemoryFile failing(bytes_of("xabcdefg"));
  failing.fails_at = 6;
  const FileContent refused = read_file_whole(failing, x_files());
  EXPECT_EQ(refused.error, "读不下去了");
  EXPECT_TRUE(refused.bytes.empty());
  EXPECT_EQ(refused.bytes.capacity(), 0u);
}

}  // namespace
}  // namespace cp::testing
