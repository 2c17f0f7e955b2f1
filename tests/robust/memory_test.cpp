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
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/export/timeline.h"
#include "real_files_program.h"
#include "tests/app/context_menu.h"
#include "tests/writers/gif_builder.h"

namespace cp::testing {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kPeakBoundMib = 2048;
constexpr double kAfterBoundMib = 700;
constexpr double kGifPeakBoundMib = 600;
#else
constexpr double kPeakBoundMib = 1536;
constexpr double kAfterBoundMib = 400;
// An animated export composes and encodes its frames one at a time and never holds them all:
// 1,000 frames of 824 x 560 would be 1.8 GB.
constexpr double kGifPeakBoundMib = 300;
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

// A slot's worth of animation: 50 images of 67 x 67, a grainy gradient that moves, shown
// `delay_cs` each. Every image changes the whole slot, in 256 colours of its own.
Bytes fifty_image_gif(int delay_cs, unsigned seed) {
  std::vector<Rgb> palette;
  for (int i = 0; i < 256; ++i) {
    palette.push_back({static_cast<std::uint8_t>(i),
                       static_cast<std::uint8_t>((i * 7 + seed) % 256),
                       static_cast<std::uint8_t>(255 - i)});
  }
  GifBuilder gif(67, 67, palette);
  std::uint32_t noise = seed * 2654435761u + 1;
  for (int image = 0; image < 50; ++image) {
    Data indices;
    for (int y = 0; y < 67; ++y)
      for (int x = 0; x < 67; ++x) {
        noise = noise * 1664525u + 1013904223u;
        indices.push_back(static_cast<std::uint8_t>(x * 2 + y + image * 5 + (noise >> 29)));
      }
    gif.control(0, delay_cs).image(0, 0, 67, 67, indices);
  }
  return gif.trailer().bytes();
}

// Eight such slots on delays of 40 to 110 ms: their common cycle is years long, so the export
// is cut at the cap, a full cap of frames.
std::vector<std::string> write_fifty_image_slots(const TempFolder& folder) {
  std::vector<std::string> files;
  for (int slot = 0; slot < 8; ++slot) {
    files.push_back(folder.write("slot" + std::to_string(slot) + ".gif",
                                 fifty_image_gif(4 + slot, static_cast<unsigned>(slot))));
  }
  return files;
}

TEST(Memory, RenderOfEightAnimatedSlotsAsAGifAtTheCap) {
  const TempFolder folder;
  std::vector<std::string> arguments = {"render", "-o", folder.path("joke.gif")};
  const auto files = write_fifty_image_slots(folder);
  for (std::size_t slot = 0; slot < files.size(); ++slot) {
    arguments.push_back("--slot");
    arguments.push_back(std::to_string(slot + 1) + "=" + files[slot]);
  }
  const auto [peak, status] = run_program(arguments);
  std::printf("render of eight 50-image slots as a GIF of %d frames: peak %.0f MiB\n",
              exporting::kMaxFrames, peak);
  EXPECT_EQ(status, 0);
  EXPECT_GT(std::filesystem::file_size(folder.path("joke.gif")), 1'000'000u);
  EXPECT_LT(peak, kGifPeakBoundMib);
}

// The window's export of the same, from the control panel's menu: it runs while the preview
// plays the eight slots, and the windows go on meanwhile.
TEST(Memory, TheWindowsGifExportOfEightAnimatedSlotsAtTheCap) {
  RealFilesProgram s;
  const auto files = write_fifty_image_slots(s.folder);
  for (std::size_t row = 0; row < files.size(); ++row) s.choose(row, files[row]);
  ASSERT_TRUE(s.run.platform.boxes.empty());
  const std::string out = s.folder.path("joke.gif");
  s.run.platform.dialog_answers.push_back(out);
  choose_from_menu(s.run.widget(control_panel::kWindow, control_panel::kSelf), "另存为GIF…");
  while (!s.run.platform.files.contains(out)) run_events_for(50ms);
  const double peak = peak_resident_mib();
  std::printf("the window's GIF export of eight 50-image slots: peak %.0f MiB\n", peak);
  EXPECT_GT(s.run.platform.files[out].bytes.size(), 1'000'000u);
  ASSERT_EQ(s.run.platform.boxes.size(), 1u);
  EXPECT_EQ(s.run.platform.boxes[0].title, "另存为GIF") << "the cut is said";
  EXPECT_LT(peak, kGifPeakBoundMib);
}

}  // namespace
}  // namespace cp::testing
