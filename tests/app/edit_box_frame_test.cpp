// The edit box's border styles, probed pixel by pixel along the frame.
#include <QImage>

#include <gtest/gtest.h>

#include "qt/controls/edit_box.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

// Colours that tell the palette's frame roles apart.
QPalette frame_colours() {
  QPalette colours;
  colours.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xF0));
  colours.setColor(QPalette::Midlight, QColor(0xE0, 0xE0, 0xE0));
  colours.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC8));
  colours.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
  colours.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
  colours.setColor(QPalette::Base, QColor(0x00, 0x80, 0xFF));
  return colours;
}

QColor colour_of(QPalette::ColorRole role) {
  return role == QPalette::NoRole ? QColor(Qt::black) : frame_colours().color(role);
}

// Each style's rings from the outside in: top-left colour, bottom-right colour (NoRole stands
// for black). Inside them lies the text's background.
struct FrameCase {
  const char* name;
  int style;
  std::vector<std::pair<QPalette::ColorRole, QPalette::ColorRole>> rings;
};

class EditBoxFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(EditBoxFrameTest, RingsFromTheOutsideIn) {
  EditBox box(nullptr);
  box.setPalette(frame_colours());
  box.resize(48, 48);
  box.set_border_style(GetParam().style);
  const QImage image = box.grab().toImage();
  const auto& rings = GetParam().rings;
  for (int i = 0; i < static_cast<int>(rings.size()); ++i) {
    const int far = 47 - i;
    EXPECT_EQ(image.pixelColor(i, i + 10), colour_of(rings[i].first)) << "left, ring " << i;
    EXPECT_EQ(image.pixelColor(i + 10, i), colour_of(rings[i].first)) << "top, ring " << i;
    EXPECT_EQ(image.pixelColor(far, far - 10), colour_of(rings[i].second)) << "right, ring " << i;
    EXPECT_EQ(image.pixelColor(far - 10, far), colour_of(rings[i].second)) << "bottom, ring " << i;
  }
  const int inside = static_cast<int>(rings.size());
  EXPECT_EQ(image.pixelColor(inside, inside), colour_of(QPalette::Base));
  EXPECT_EQ(image.pixelColor(47 - inside, 47 - inside), colour_of(QPalette::Base));
}

using R = QPalette::ColorRole;
INSTANTIATE_TEST_SUITE_P(
    EditBox, EditBoxFrameTest,
    ::testing::Values(FrameCase{"None", 0, {}},
                      FrameCase{"SunkenEdge", 1, {{R::Dark, R::Light}, {R::Shadow, R::Midlight}}},
                      FrameCase{
                          "RaisedFrame",
                          2,
                          {{R::Midlight, R::Shadow}, {R::Light, R::Dark}, {R::Button, R::Button}}},
                      FrameCase{"ThinSunkenEdge", 3, {{R::Dark, R::Light}}},
                      FrameCase{"SunkenEdgeInsideARaisedFrame",
                                4,
                                {{R::Midlight, R::Shadow},
                                 {R::Light, R::Dark},
                                 {R::Button, R::Button},
                                 {R::Dark, R::Light},
                                 {R::Shadow, R::Midlight}}},
                      FrameCase{"SingleLine", 5, {{R::NoRole, R::NoRole}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The control panel's four edit boxes are declared with border style 4: the 3D frame, and their
// characters inside it.
TEST(EditBoxFrame, TheDeclaredEditBoxesHaveTheSunkenEdgeInsideARaisedFrame) {
  ProgramUnderTest run;
  run.start_past_support();
  for (ElementNumber box : {control_panel::编辑框1, control_panel::编辑框2, control_panel::编辑框3,
                            control_panel::编辑框4}) {
    QWidget* widget = run.widget(control_panel::kWindow, box);
    const QImage image = widget->grab().toImage();
    const QPalette& colours = widget->palette();
    EXPECT_EQ(image.pixel(0, 20), colours.color(QPalette::Midlight).rgb());
    EXPECT_EQ(image.pixel(2, 20), colours.color(QPalette::Button).rgb());
    EXPECT_EQ(image.pixel(4, 20), colours.color(QPalette::Shadow).rgb());
    EXPECT_EQ(image.pixel(47, 20), colours.color(QPalette::Shadow).rgb());
    EXPECT_EQ(image.pixel(43, 20), colours.color(QPalette::Midlight).rgb());
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::white).rgb());
    // The character is drawn inside the frame, not over it.
    bool inked = false;
    for (int y = 5; y < 43; ++y) {
      for (int x = 5; x < 43; ++x) inked = inked || image.pixel(x, y) != QColor(Qt::white).rgb();
    }
    EXPECT_TRUE(inked);
  }
}

}  // namespace
}  // namespace cp::testing
