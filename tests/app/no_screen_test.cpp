// The desktop without a screen at all, as for a moment when the last monitor is unplugged or a
// remote session ends: the platform layer keeps to the size last seen.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "qt/runtime/qt_platform.h"

namespace cp::testing {
namespace {

TEST(NoScreen, TheWindowsAreLaidOutForTheSmallestScreen) {
  ASSERT_EQ(QGuiApplication::primaryScreen(), nullptr)
      << "the test needs a desktop without screens";
  QtPlatform platform;
  EXPECT_EQ(platform.screen_width(), 1024);
  EXPECT_EQ(platform.screen_height(), 768);
}

}  // namespace
}  // namespace cp::testing
