// The program's memory with pictures at the decoders' limits, each case in a process of its own
// (ctest runs one case a process: the peak is the process's). A box keeps its picture's bytes
// and the picture prepared for its size, not the full-size picture, and one full-size picture
// is made at a time: so eight pictures at the pixel limit (512 MiB each decoded) stay under
// 1.5 GiB at the peak and 400 MiB afterwards.
//
// Under AddressSanitizer the figures are larger: its shadow memory adds an eighth to every
// allocation, and freed memory waits in its quarantine before it is reused. The bounds there
// are wider by what that costs, so that the test still fails when full-size pictures are kept.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "real_files_program.h"

namespace cp::testing {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kPeakBoundMib = 2048;
constexpr double kAfterBoundMib = 700;
#else
constexpr double kPeakBoundMib = 1536;
constexpr double kAfterBoundMib = 400;
#endif

void expect_within_bounds(const char* what) {
  run_events_for(300ms);
  const double peak = peak_resident_mib(), after = resident_mib();
  std::printf("%s: peak %.0f MiB, afterwards %.0f MiB\n", what, peak, after);
  ::testing::Test::RecordProperty("peak_mib", static_cast<int>(peak));
  ::testing::Test::RecordProperty("after_mib", static_cast<int>(after));
  EXPECT_LT(peak, kPeakBoundMib);
  EXPECT_LT(after, kAfterBoundMib);
}

TEST(Memory, EightSlotsFilledOneAfterAnotherWithPicturesAtThePixelLimit) {
  RealFilesProgram s;
  const std::string file = s.folder.write("limit.bmp", rle_bmp(kLimitSide, kLimitSide));
  for (std::size_t row = 0; row < 8; ++row) {
    s.choose(row, file);
    EXPECT_EQ(s.shown(row, 33, 33), QColor(0, 0, 0)) << "slot " << row + 1;
  }
  EXPECT_TRUE(s.run.platform.boxes.empty());
  expect_within_bounds("eight slots at the pixel limit");
}

// All eight chosen before the first is decoded: one full-size picture is made at a time, and a
// decoded one is prepared and dropped before the next is made.
TEST(Memory, EightSlotsChosenFasterThanTheyDecode) {
  RealFilesProgram s;
  const std::string file = s.folder.write("limit.bmp", rle_bmp(kLimitSide, kLimitSide));
  for (std::size_t row = 0; row < 8; ++row) s.choose_without_waiting(row, file);
  for (std::size_t row = 0; row < 8; ++row) s.wait_for(row);
  for (std::size_t row = 0; row < 8; ++row) {
    EXPECT_EQ(s.shown(row, 33, 33), QColor(0, 0, 0)) << "slot " << row + 1;
  }
  EXPECT_TRUE(s.run.platform.boxes.empty());
  expect_within_bounds("eight slots chosen at once");
}

TEST(Memory, AJpegPaddedToAGibibyteIsRefusedAndOneJustUnderTheLimitShown) {
  RealFilesProgram s;
  const Bytes jpeg = grey_jpeg(64, 64);
  s.choose(0, s.folder.write_padded("gibibyte.jpg", jpeg, std::uint64_t{1} << 30));
  ASSERT_EQ(s.run.platform.boxes.size(), 1u);
  EXPECT_NE(s.run.platform.boxes[0].text.find("文件太大"), std::string::npos);
  EXPECT_LT(peak_resident_mib(), 400) << "the refused file was read";

  // Accepted and kept whole (a box keeps its picture's bytes): no more memory than that.
  s.choose(1, s.folder.write_padded("padded.jpg", jpeg, std::uint64_t{590} << 20));
  EXPECT_EQ(s.run.platform.boxes.size(), 1u);
  EXPECT_EQ(s.stored(1).bytes().size(), std::uint64_t{590} << 20);
  const double peak = peak_resident_mib();
  std::printf("a JPEG padded to 590 MiB: peak %.0f MiB\n", peak);
  EXPECT_LT(peak, kPeakBoundMib);
}

// Animated, each would keep a composition of 512 MiB and a first image as large: shown still,
// each keeps 66 bytes and its 67 x 67 rendering.
TEST(Memory, GifsWithAScreenAtThePixelLimitInThreeSlots) {
  RealFilesProgram s;
  const std::string file = s.folder.write("screen.gif", two_image_gif(kLimitSide, kLimitSide));
  for (std::size_t row = 0; row < 3; ++row) s.choose(row, file);
  EXPECT_TRUE(s.run.platform.boxes.empty());
  expect_within_bounds("three huge-screen GIFs");
}

// The peak resident memory of the program run with the arguments, in MiB, and its exit status.
std::pair<double, int> run_program(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  std::string program = CP_PROGRAM;
  argv.push_back(program.data());
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return {static_cast<double>(usage.ru_maxrss) / 1024,
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// render holds one full-size picture at a time, like the window: eight slots at the pixel
// limit would be 4 GiB decoded at once.
TEST(Memory, RenderWithEightSlotsAtThePixelLimit) {
  const TempFolder folder;
  const std::string file = folder.write("limit.bmp", rle_bmp(kLimitSide, kLimitSide));
  std::vector<std::string> arguments = {"render", "-o", folder.path("joke.bmp")};
  for (int slot = 1; slot <= 8; ++slot) {
    arguments.push_back("--slot");
    arguments.push_back(std::to_string(slot) + "=" + file);
  }
  const auto [peak, status] = run_program(arguments);
  std::printf("render with eight slots at the pixel limit: peak %.0f MiB\n", peak);
  EXPECT_EQ(status, 0);
  EXPECT_LT(peak, kPeakBoundMib);
}

}  // namespace
}  // namespace cp::testing
