// Running out of memory while a chosen picture is read or decoded is an ordinary refusal: the
// "错误" box says "内存不足", the slot keeps its picture and the program goes on. The failure is
// injected (AddressSanitizer and an address-space limit do not mix): while armed, every
// allocation larger than the limit throws std::bad_alloc, as it would when memory is short.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "real_files_program.h"

namespace {

std::atomic<std::size_t> g_fail_above{0};  // 0: allocations never fail

void* allocate(std::size_t size) {
  const std::size_t limit = g_fail_above.load(std::memory_order_relaxed);
  if (limit != 0 && size > limit) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace cp::testing {
namespace {

class ShortOfMemory {
 public:
  explicit ShortOfMemory(std::size_t limit) { g_fail_above = limit; }
  ~ShortOfMemory() { g_fail_above = 0; }
};

struct Starved {
  const char* name;
  std::function<std::string(const TempFolder&)> make;
};

class OutOfMemoryTest : public ::testing::TestWithParam<Starved> {};

TEST_P(OutOfMemoryTest, EndsInTheErrorBoxAndTheSlotKeepsItsPicture) {
  RealFilesProgram s;
  const std::string file = GetParam().make(s.folder);
  const SharedPicture before = s.stored(0);
  const QColor shown_before = s.shown(0, 33, 33);
  {
    const ShortOfMemory short_of_memory(32u << 20);
    s.choose(0, file);
  }
  ASSERT_EQ(s.run.platform.boxes.size(), 1u);
  EXPECT_EQ(s.run.platform.boxes[0].title, "错误");
  EXPECT_NE(s.run.platform.boxes[0].text.find("内存不足"), std::string::npos);
  EXPECT_TRUE(s.stored(0).same_bytes(before));
  EXPECT_EQ(s.shown(0, 33, 33), shown_before);

  // The program goes on: with memory again, the same file is taken.
  s.choose(0, file);
  EXPECT_EQ(s.run.platform.boxes.size(), 1u);
  EXPECT_FALSE(s.stored(0).same_bytes(before));
}

INSTANTIATE_TEST_SUITE_P(ChosenPicture, OutOfMemoryTest,
                         ::testing::Values(
                             // 34 MiB when decoded from 66 bytes: an animation composes its
                             // images on its whole screen, however small it is shown.
                             Starved{"WhileDecoding",
                                     [](const TempFolder& f) {
                                       return f.write("screen.gif", two_image_gif(3000, 3000));
                                     }},
                             // 100 MiB to read.
                             Starved{"WhileReading",
                                     [](const TempFolder& f) {
                                       return f.write_padded("large.jpg", grey_jpeg(64, 64),
                                                             std::uint64_t{100} << 20);
                                     }}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cp::testing
