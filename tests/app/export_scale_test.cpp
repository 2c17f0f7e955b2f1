// The export on a scaled display: QT_SCALE_FACTOR is read when the application starts, so each
// factor runs in a process of its own. Every run checks the file's format; the run at factor 1
// leaves its file at CP_EXPORT_REFERENCE, and the others must give the very same bytes.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

std::vector<std::uint8_t> exported() {
  ProgramUnderTest run;
  run.start_past_support();
  run.platform.dialog_answers.push_back("/out/joke.bmp");
  run.click(control_panel::kWindow, control_panel::按钮9);
  return run.platform.files["/out/joke.bmp"].bytes;
}

QByteArray as_bytes(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Where two exports of the same size differ: how many pixels, within which rectangle.
std::string differences(const std::vector<std::uint8_t>& got, const QByteArray& expected) {
  int count = 0, left = 824, top = 560, right = -1, bottom = -1;
  for (std::size_t at = 54; at < got.size(); at += 3) {
    if (got[at] == std::uint8_t(expected[at]) && got[at + 1] == std::uint8_t(expected[at + 1]) &&
        got[at + 2] == std::uint8_t(expected[at + 2])) {
      continue;
    }
    const int x = static_cast<int>((at - 54) / 3 % 824),
              y = 559 - static_cast<int>((at - 54) / 3 / 824);
    ++count;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels within (" + std::to_string(left) + ", " +
         std::to_string(top) + ") to (" + std::to_string(right) + ", " + std::to_string(bottom) +
         ")";
}

TEST(ExportAtScale, IsTheCompositionAtOnePixelAUnit) {
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
  ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), factor);
  const std::vector<std::uint8_t> file = exported();
  ASSERT_EQ(file.size(), 1'384'374u);
  EXPECT_EQ(u32(file, 18), 824u);
  EXPECT_EQ(u32(file, 22), 560u);
  EXPECT_EQ(file[28], 24);
  EXPECT_EQ(u32(file, 34), 1'384'320u);

  QFile reference(qEnvironmentVariable("CP_EXPORT_REFERENCE"));
  ASSERT_FALSE(reference.fileName().isEmpty()) << "CP_EXPORT_REFERENCE is not set";
  if (factor == 1.0) {
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    ASSERT_EQ(reference.write(as_bytes(file)), static_cast<qint64>(file.size()));
    return;
  }
  ASSERT_TRUE(reference.open(QIODevice::ReadOnly)) << "no export at factor 1 to compare with";
  const QByteArray expected = reference.readAll();
  ASSERT_EQ(expected.size(), static_cast<qsizetype>(file.size()));
  EXPECT_EQ(differences(file, expected), "") << "differs from the export at factor 1";
}

}  // namespace
}  // namespace cp::testing
