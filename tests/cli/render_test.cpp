// `captcha-prank render` as scripts run it: a process, its exit status, its one line on
// standard error, and the files it leaves.
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/decode/decode.h"
#include "core/model/properties.h"
#include "core/picture/bmp_encoder.h"
#include "core/picture/png_encoder.h"
#include "process.h"
#include "tests/app/started_program.h"

namespace cp::testing {
namespace {

namespace panel = control_panel;

// A picture of one colour with a darker square in its middle.
std::vector<std::uint8_t> test_picture(int width, int height, std::uint8_t red) {
  decode::Picture picture{.width = width, .height = height};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The square is where |x - width/2| < width/4 and |y - height/2| < height/4. For 300 x 120
      // that is x from 76 to 224 and y from 31 to 89. There green is 40 rather than 200, red is
      // the argument, blue is 90 and alpha is 255.
      const bool middle =
          std::abs(x - width / 2) < width / 4 && std::abs(y - height / 2) < height / 4;
      picture.rgba.insert(picture.rgba.end(), {red, std::uint8_t(middle ? 40 : 200), 90, 255});
    }
  }
  return encode_bmp24(picture);
}

// The window program's export of a composition, through the scripted save dialog.
std::vector<std::uint8_t> exported(ProgramUnderTest& run) {
  // The answer is queued before the click because the scripted platform's file_dialog pops the
  // front of dialog_answers. The export then lands in files under that name. If nothing was
  // written, files[] inserts empty bytes, so the comparison fails rather than crashes.
  run.platform.dialog_answers.push_back("/out/export.bmp");
  run.click(panel::kWindow, panel::按钮9);
  return run.platform.files["/out/export.bmp"].bytes;
}

void type_into(ProgramUnderTest& run, ElementNumber edit_box, const QString& text) {
  // The cast is static, so the element number must name a QLineEdit. Selecting all before
  // inserting replaces whatever the box held instead of appending to it.
  auto* edit = static_cast<QLineEdit*>(run.widget(panel::kWindow, edit_box));
  edit->selectAll();
  edit->insert(text);
}

void choose_picture(ProgramUnderTest& run, ElementNumber button, const std::string& name,
                    const std::vector<std::uint8_t>& bytes) {
  // The file is stored with an empty error before the click, so read_file_under finds it and reads
  // it through a MemoryFile as a real file with those bytes would be read.
  run.platform.files[name] = {bytes, {}};
  run.platform.dialog_answers.push_back(name);
  run.click(panel::kWindow, button);
}

TEST(Render, TheDefaultCompositionIsByteForByteTheWindowsExport) {
  QTemporaryDir folder;
  const QString out = folder.filePath("default.bmp");
  // The command line is run first, then the window program is started with the same default
  // composition and its export is compared byte for byte.
  const ProcessResult render = run_program({"render", "-o", out});
  ASSERT_EQ(render.status, 0) << render.err;
  // A successful render writes nothing at all to standard error.
  EXPECT_EQ(render.err, "");
  ProgramUnderTest run;
  run.start_past_support();
  const auto bytes = read_bytes(out);
  // The expected size works out as 824 x 560 pixels at 3 bytes each, which is 1,384,320 bytes.
  // Rows of 2,472 bytes need no padding to 4, and a 54-byte header brings the total to 1,384,374.
  EXPECT_EQ(bytes.size(), 1'384'374u);
  EXPECT_TRUE(bytes == exported(run));
}

TEST(Render, AComposedPictureIsByteForByteTheWindowsExportOfTheSameComposition) {
  QTemporaryDir folder;
  const auto wide = test_picture(300, 120, 250), tall = test_picture(90, 200, 30);
  write_bytes(folder.filePath("wide.bmp"), wide);
  write_bytes(folder.filePath("tall.bmp"), tall);
  const QString out = folder.filePath("joke.bmp");
  // Each prompt character maps to its own edit box: 猫 to box 1 and 狗 to box 2. --char 4 maps to
  // box 4, and --slot N maps to button N. The "--slot=6=" spelling checks that the option also
  // takes its value after an equals sign. The window reads the pictures under other names
  // (/in/...), so equal bytes also show that the file name plays no part in the output.
  const ProcessResult render = run_program({"render", "--prompt", "猫狗", "--char", "4=ab",
                                            "--slot", "1=" + folder.filePath("wide.bmp"),
                                            "--slot=6=" + folder.filePath("tall.bmp"), "-o", out});
  ASSERT_EQ(render.status, 0) << render.err;

  ProgramUnderTest run;
  run.start_past_support();
  type_into(run, panel::编辑框1, "猫");
  type_into(run, panel::编辑框2, "狗");
  type_into(run, panel::编辑框4, "ab");
  choose_picture(run, panel::按钮1, "/in/wide.bmp", wide);
  choose_picture(run, panel::按钮6, "/in/tall.bmp", tall);
  EXPECT_TRUE(read_bytes(out) == exported(run));
}

// A font configuration that asks for coloured subpixel antialiasing changes nothing in the
// file: it is viewed on other screens.
TEST(Render, TheUsersSubpixelFontSettingChangesNothingInTheFile) {
  QTemporaryDir folder;
  const QString config = folder.filePath("fonts.conf");
  // The configuration includes the system one, then forces rgb subpixel order and antialiasing on
  // every font. FONTCONFIG_FILE points only the second child process at it.
  std::ofstream(config.toStdString())
      << R"(<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>
<include ignore_missing="yes">/etc/fonts/fonts.conf</include>
<match target="font"><edit name="rgba" mode="assign"><const>rgb</const></edit>
<edit name="antialias" mode="assign"><bool>true</bool></edit></match></fontconfig>)";
  QProcessEnvironment subpixel = QProcessEnvironment::systemEnvironment();
  subpixel.insert("FONTCONFIG_FILE", config);
  const ProcessResult plain = run_program({"render", "--char", "2=b", "-o", "-"});
  const ProcessResult coloured = run_program({"render", "--char", "2=b", "-o", "-"}, subpixel);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(coloured.status, 0) << coloured.err;
  EXPECT_TRUE(plain.out == coloured.out);
}

TEST(Render, WorksWithoutAnyDisplayAndWritesPngToStandardOutput) {
  QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
  // Without these variables the child has no display to reach. "2=" leaves character 2 empty.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) bare.remove(name);
  const ProcessResult render = run_program({"render", "--char", "2=", "-o", "-"}, bare);
  ASSERT_EQ(render.status, 0) << render.err;
  const decode::Bytes png(reinterpret_cast<const std::uint8_t*>(render.out.data()),
                          render.out.size());
  // With "-o -" and no --format, standard output gets PNG.
  ASSERT_EQ(decode::recognise(png), decode::Format::Png);
  const auto result = decode::decode(png);
  const auto* decoded = std::get_if<decode::Decoded>(&result);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->still.width, 824);
  EXPECT_EQ(decoded->still.height, 560);
  EXPECT_FALSE(decoded->still.has_alpha);
}

decode::Picture rendered_png(const QStringList& args) {
  QTemporaryDir folder;
  const QString out = folder.filePath("out.png");
  // EXPECT rather than ASSERT keeps the helper returning a value. On a failed render or decode it
  // returns an empty Picture, so the caller's size assertions report it.
  const ProcessResult render = run_program(QStringList{"render", "-o", out} + args);
  EXPECT_EQ(render.status, 0) << render.err;
  const auto bytes = read_bytes(out);
  auto result = decode::decode(bytes);
  auto* decoded = std::get_if<decode::Decoded>(&result);
  return decoded ? std::move(decoded->still) : decode::Picture{};
}

// Drawn at twice the size, the prompt's glyphs have edges of their own, not the edges of the
// small picture's pixels doubled.
TEST(Render, ScaleTwoDrawsTheGlyphsAtThatResolution) {
  const decode::Picture small = rendered_png({});
  const decode::Picture large = rendered_png({"--scale", "2"});
  ASSERT_EQ(large.width, 1648);
  ASSERT_EQ(large.height, 1120);
  int differing = 0;
  // The band is given in scale-1 coordinates and doubled. Each large pixel is compared with the
  // small pixel at (x/2, y/2), on the red channel only. An enlargement by pixel doubling would
  // differ nowhere. The band holds 60 x 180 = 10,800 large pixels, and more than 200 must differ
  // by over 64.
  for (int y = 2 * 220; y < 2 * 250; ++y) {  // the prompt characters' band
    for (int x = 2 * 384; x < 2 * 474; ++x) {
      const auto at_large = (static_cast<std::size_t>(y) * 1648 + x) * 4;
      const auto at_small = (static_cast<std::size_t>(y / 2) * 824 + x / 2) * 4;
      // The uint8_t samples are promoted to int, so the difference can be negative before
      // std::abs.
      if (std::abs(large.rgba[at_large] - small.rgba[at_small]) > 64) ++differing;
    }
  }
  EXPECT_GT(differing, 200) << "pixels where scale 2 differs from scale 1 enlarged";
}

struct Failure {
  const char* name;
  // Each argument gets "{dir}" replaced by the folder's path before it is passed to the program.
  std::vector<const char*> args;  // "{dir}" stands for the temporary folder
  // This is the expected exit status: 2 for a bad command line, 1 for a file that cannot be read
  // or written, as the cases below use them.
  int status;
  const char* message;  // a part of the one line on standard error
};

class RenderErrorTest : public ::testing::TestWithParam<Failure> {};

TEST_P(RenderErrorTest, ABadArgumentSaysWhatAndWhyAndWritesNothing) {
  const Failure& c = GetParam();
  QTemporaryDir folder;
  // keep.bmp and keep.gif stand as earlier outputs, which a refused run must leave as they were.
  // notes.jpg holds text under a picture's name. picture.bmp is a valid 4 x 4 picture, so
  // SlotOutOfRange is refused for its number alone.
  write_bytes(folder.filePath("keep.bmp"), {'k', 'e', 'e', 'p'});
  write_bytes(folder.filePath("keep.gif"), {'k', 'e', 'e', 'p'});
  write_bytes(folder.filePath("notes.jpg"),
              {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  write_bytes(folder.filePath("picture.bmp"), test_picture(4, 4, 1));
  QStringList args{"render"};
  for (const char* arg : c.args) args << QString::fromUtf8(arg).replace("{dir}", folder.path());
  const ProcessResult render = run_program(args);
  EXPECT_EQ(render.status, c.status);
  EXPECT_NE(render.err.find(c.message), std::string::npos) << render.err;
  // The refusal is exactly one line long.
  EXPECT_EQ(std::count(render.err.begin(), render.err.end(), '\n'), 1) << render.err;
  EXPECT_EQ(render.out, "");
  for (const char* kept : {"keep.bmp", "keep.gif"}) {
    EXPECT_EQ(read_bytes(folder.filePath(kept)), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}))
        << kept;
  }
  // Four files were made above; any fifth is an output or partial file the run left.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4) << "a file was left behind";
}

// The name field becomes the test's name suffix, so each case shows up as
// Errors/RenderErrorTest.<name>.
INSTANTIATE_TEST_SUITE_P(
    Errors, RenderErrorTest,
    ::testing::Values(
        Failure{"UnknownOption", {"--colour", "red", "-o", "{dir}/keep.bmp"}, 2, "--colour"},
        Failure{
            "CharacterNumberOutOfRange", {"--char", "5=猫", "-o", "{dir}/keep.bmp"}, 2, "1 to 4"},
        Failure{"CharacterTooLong", {"--char", "1=猫狗", "-o", "{dir}/keep.bmp"}, 2, "猫狗"},
        Failure{"ThreeLettersTooLong", {"--char", "1=abc", "-o", "{dir}/keep.bmp"}, 2, "abc"},
        Failure{"PromptTooLong", {"--prompt", "大胖企鹅们", "-o", "{dir}/keep.bmp"}, 2, "four"},
        Failure{"SlotOutOfRange",
                {"--slot", "9={dir}/picture.bmp", "-o", "{dir}/keep.bmp"},
                2,
                "1 to 8"},
        Failure{"MissingValue", {"-o", "{dir}/keep.bmp", "--scale"}, 2, "needs a value"},
        Failure{"ScaleOutOfRange", {"--scale", "5", "-o", "{dir}/keep.bmp"}, 2, "1 to 4"},
        Failure{"NoOutput", {"--prompt", "猫"}, 2, "-o"},
        Failure{"UnknownOutputFormat", {"-o", "{dir}/keep.tif"}, 2, ".png, .bmp, .gif"},
        Failure{"FormatAgainstTheName", {"--format", "gif", "-o", "{dir}/keep.bmp"}, 2, "--format"},
        Failure{"UnknownFormat", {"--format", "tiff", "-o", "-"}, 2, "png, bmp, gif"},
        Failure{"GifOfAMissingFile",
                {"--slot", "3={dir}/gone.gif", "-o", "{dir}/keep.gif"},
                1,
                "gone.gif"},
        Failure{
            "MissingFile", {"--slot", "1={dir}/gone.png", "-o", "{dir}/keep.bmp"}, 1, "gone.png"},
        Failure{
            "NoPicture", {"--slot", "2={dir}/notes.jpg", "-o", "{dir}/keep.bmp"}, 1, "notes.jpg"},
        Failure{"OutputCannotBeWritten", {"-o", "{dir}/no/such/folder/out.png"}, 1, "out.png"},
        Failure{"GifCannotBeWritten", {"-o", "{dir}/no/such/folder/out.gif"}, 1, "out.gif"}),
    [](const auto& row) { return std::string(row.param.name); });

// --help and --version answer on standard output with status 0. rfind at position 0 checks that
// the version line starts with the program's name. Any other top-level argument exits with 2,
// naming the argument and repeating the usage on standard error.
TEST(Arguments, HelpAndVersionAnswerAndAnythingElseIsAUsageError) {
  const ProcessResult help = run_program({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("用法 / Usage"), std::string::npos);
  EXPECT_NE(help.out.find("captcha-prank render --prompt"), std::string::npos);
  const ProcessResult version = run_program({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("captcha-prank ", 0), 0u);
  const ProcessResult other = run_program({"--fullscreen"});
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.err.find("--fullscreen"), std::string::npos);
  EXPECT_NE(other.err.find("用法 / Usage"), std::string::npos);
}

}  // namespace
}  // namespace cp::testing
