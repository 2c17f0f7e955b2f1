// GIF conformance: the public suites' expected frames against the compositions the picture box
// plays, their must-fail files against our refusals, and every file against crashes.
//
// The box plays every image as a frame of its own, and restores the area under an image of
// disposal 2 or 3 to what it was before that image. Where a suite's expectation follows
// another rule, the file is listed in a table of known differences with the reason, and the
// test checks that it still differs, so that the table stays true.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "core/decode/formats.h"
#include "core/decode/gif_stream.h"
#include "suite.h"

namespace cp::conformance {
namespace {

using decode::Decoded;
using decode::Error;
using decode::Picture;

// What the box shows: the composition after each image of the stream, and its delay.
struct Played {
  std::vector<Picture> frames;
  std::vector<int> delays;  // hundredths of a second, as in the file
};

// Decodes a GIF and plays each image once; an error when it is refused.
std::variant<Played, Error> play(const std::vector<std::uint8_t>& bytes) {
  decode::Result result = decode::decode_gif(bytes, true);
  if (const Error* error = std::get_if<Error>(&result)) return *error;
  Decoded& decoded = std::get<Decoded>(result);
  const auto stream = std::get<decode::GifStream>(decode::read_gif_stream(bytes));
  Played played;
  if (!decoded.animation) {
    played.frames.push_back(decoded.still);
    played.delays.push_back(stream.images.empty() ? 0 : stream.images[0].delay);
    return played;
  }
  for (const auto& image : stream.images) {
    decoded.animation->advance();
    played.frames.push_back(decoded.animation->composition());
    played.delays.push_back(image.delay);
  }
  return played;
}

Picture read_rgba(const std::filesystem::path& path, int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba = read_bytes(path);
  return picture;
}

std::string differs(const std::optional<Picture>& want, const Picture& got) {
  if (!want) return "the reference cannot be read";
  return difference(got, *want);
}

// A file matches its expectation, or is listed with the reason why not and still differs, so
// that the list stays true.
void expect_match(const std::string& mismatch, const std::string& known_difference) {
  if (known_difference.empty()) {
    EXPECT_EQ(mismatch, "");
    return;
  }
  EXPECT_NE(mismatch, "") << "matches now; drop it from the known differences";
  std::cout << "known difference: " << known_difference << "\n";
}

std::string known(const std::map<std::string, std::string>& differences, const std::string& name) {
  const auto found = differences.find(name);
  return found == differences.end() ? "" : found->second;
}

// A test name from a file name: letters and digits, the rest '_'.
std::string identifier(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return !std::isalnum(c); }, '_');
  return text;
}

// ---- Robert Ancell's GIF test suite -------------------------------------------------------

using Section = std::map<std::string, std::string>;

// The suite's NAME.conf: INI sections of "key = value" lines.
std::map<std::string, Section> read_conf(const std::filesystem::path& path) {
  std::map<std::string, Section> sections;
  std::ifstream in(path);
  std::string line, section;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const auto equals = line.find(" = ");
    if (equals == std::string::npos) continue;
    const auto value_start = equals + 3;
    sections[section][line.substr(0, equals)] = line.substr(value_start);
  }
  return sections;
}

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

std::vector<std::string> suite_tests() {
  std::vector<std::string> names;
  std::ifstream in(testdata("gif/gif-test-suite/TESTS"));
  for (std::string name; std::getline(in, name);) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// The suite's viewer merges images into one frame until an image with a delay (or the last
// one); without such delays ("force-animation") every image is a frame. A frame is the
// composition after its last image, which the box shows too, so those are compared.
std::vector<std::size_t> frame_ends(const Played& played, bool every_image) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < played.frames.size(); ++i) {
    if (every_image || played.delays[i] > 0 || i + 1 == played.frames.size()) ends.push_back(i);
  }
  return ends;
}

// Where the suite expects something else than we do, and why.
const std::map<std::string, std::string> kSuiteDifferences{
    {"invalid-colors",
     "wants a refusal for a pixel index past the colour table; ours draws it black, the rule for "
     "every palette decoder here"},
    {"plain-text",
     "wants no picture; the plain-text extension is skipped and the image after it drawn"},
};

// The suite's result for a file, or a mismatch described.
std::string suite_mismatch(const std::string& name) {
  auto conf = read_conf(testdata("gif/gif-test-suite/" + name + ".conf"));
  Section& config = conf["config"];
  const auto bytes = read_bytes(testdata("gif/gif-test-suite/" + config["input"]));
  const auto played = play(bytes);
  const auto frames = split(config["frames"]);
  if (frames.empty()) {
    return std::holds_alternative<Error>(played) ? "" : "decoded, want a refusal";
  }
  if (const Error* error = std::get_if<Error>(&played)) {
    return "refused: " + std::string(decode::message(*error));
  }
  const Played& ours = std::get<Played>(played);
  const auto ends = frame_ends(ours, config["force-animation"] == "yes");
  if (ends.size() != frames.size()) {
    return std::to_string(ends.size()) + " frames, want " + std::to_string(frames.size());
  }
  const int width = std::stoi(config["width"]), height = std::stoi(config["height"]);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    Section& frame = conf[frames[f]];
    const auto dir = testdata("gif/gif-test-suite/");
    const std::optional<Picture> want = frame.count("pixels")
                                            ? read_rgba(dir / frame["pixels"], width, height)
                                            : read_reference_png(dir / frame["image"]);
    const std::string difference = differs(want, ours.frames[ends[f]]);
    if (!difference.empty()) return "frame " + std::to_string(f) + ": " + difference;
    if (frame.count("delay") && std::stoi(frame["delay"]) != ours.delays[ends[f]]) {
      return "frame " + std::to_string(f) + " delay " + std::to_string(ours.delays[ends[f]]) +
             ", want " + frame["delay"];
    }
  }
  return "";
}

class GifTestSuite : public ::testing::TestWithParam<std::string> {};

TEST_P(GifTestSuite, matches_the_expected_frames) {
  expect_match(suite_mismatch(GetParam()), known(kSuiteDifferences, GetParam()));
}

std::string test_name(const ::testing::TestParamInfo<std::string>& row) {
  return identifier(row.param);
}

INSTANTIATE_TEST_SUITE_P(Gif, GifTestSuite, ::testing::ValuesIn(suite_tests()), test_name);

// ---- Reference frames of the other suites ---------------------------------------------------

// One file's expected frames: frame numbers from 0, each with its reference picture.
struct Reference {
  std::string file;
  std::vector<std::pair<std::size_t, std::string>> frames;
};

std::string reference_mismatch(const Reference& reference) {
  const auto played = play(read_bytes(testdata(reference.file)));
  if (const Error* error = std::get_if<Error>(&played)) {
    return "refused: " + std::string(decode::message(*error));
  }
  const Played& ours = std::get<Played>(played);
  for (const auto& [index, picture] : reference.frames) {
    if (index >= ours.frames.size()) return "no frame " + std::to_string(index);
    const std::string difference =
        differs(read_reference_png(testdata(picture)), ours.frames[index]);
    if (!difference.empty()) return "frame " + std::to_string(index) + ": " + difference;
  }
  return "";
}

// peterdn's frames/NAME-N.png for every image N of an animation, frames/NAME.png for a still.
std::vector<Reference> peterdn_references() {
  std::vector<Reference> references;
  for (const auto& gif : files_in("gif/peterdn-gif-test-suite/gifs", {".gif"})) {
    const std::string dir = "gif/peterdn-gif-test-suite/gifs/";
    const std::string stem = gif.stem().string();
    Reference reference{dir + stem + ".gif", {}};
    for (std::size_t n = 0; std::filesystem::exists(
             testdata(dir + "frames/" + stem + "-" + std::to_string(n) + ".png"));
         ++n) {
      reference.frames.emplace_back(n, dir + "frames/" + stem + "-" + std::to_string(n) + ".png");
    }
    if (reference.frames.empty()) reference.frames.emplace_back(0, dir + "frames/" + stem + ".png");
    references.push_back(reference);
  }
  return references;
}

// image-rs's reference/KIND/NAME.gif.png: the first frame on the whole logical screen.
std::vector<Reference> image_rs_references() {
  std::vector<Reference> references;
  for (const auto& png : files_in("gif/image-rs/reference", {".gif.png"})) {
    const std::string kind = png.parent_path().filename().string();
    const std::string gif = png.stem().string();
    references.push_back({"gif/image-rs/" + kind + "/" + gif,
                          {{0, "gif/image-rs/reference/" + kind + "/" + png.filename().string()}}});
  }
  return references;
}

// Frames that Pillow's and Faint's tests compare with their reference pictures.
std::vector<Reference> pillow_and_faint_references() {
  return {
      {"gif/pillow/dispose_prev_first_frame.gif",
       {{1, "gif/pillow/dispose_prev_first_frame_seeked.png"}}},
      {"gif/pillow/missing_background.gif", {{1, "gif/pillow/missing_background_first_frame.png"}}},
      {"gif/pillow/dispose_none_load_end.gif",
       {{1, "gif/pillow/dispose_none_load_end_second.png"}}},
      {"gif/pillow/different_transparency.gif",
       {{1, "gif/pillow/different_transparency_merged.png"}}},
      {"gif/faint/86-68.gif",
       {{0, "gif/faint/86-68-key-1.png"},
        {1, "gif/faint/86-68-key-2.png"},
        {2, "gif/faint/86-68-key-3.png"},
        {3, "gif/faint/86-68-key-4.png"}}},
  };
}

std::vector<Reference> all_references() {
  std::vector<Reference> all = peterdn_references();
  for (auto more : {image_rs_references(), pillow_and_faint_references()}) {
    all.insert(all.end(), more.begin(), more.end());
  }
  return all;
}

const std::map<std::string, std::string> kReferenceDifferences{
    {"gif/peterdn-gif-test-suite/gifs/animated_transparent_frame_restorebackground_loop.gif",
     "frame 2: the suite clears the area of a disposal-2 image to transparent; the box restores "
     "the first image that lay beneath it"},
    {"gif/peterdn-gif-test-suite/gifs/animated_transparent_loop.gif",
     "frame 2: as above, disposal 2 over the first image"},
};

class GifReference : public ::testing::TestWithParam<Reference> {};

TEST_P(GifReference, matches_the_reference_frames) {
  expect_match(reference_mismatch(GetParam()), known(kReferenceDifferences, GetParam().file));
}

std::string reference_name(const ::testing::TestParamInfo<Reference>& row) {
  return identifier(row.param.file.substr(4));
}

INSTANTIATE_TEST_SUITE_P(Gif, GifReference, ::testing::ValuesIn(all_references()), reference_name);

// ---- Pixel probes from Pillow's tests -------------------------------------------------------

struct Probe {
  std::string file;
  std::size_t frame;
  int x, y;
  std::array<std::uint8_t, 4> want;  // RGBA; only the alpha counts where it is 0
};

class GifProbe : public ::testing::TestWithParam<Probe> {};

TEST_P(GifProbe, has_the_expected_pixel) {
  const Probe& probe = GetParam();
  const auto played = play(read_bytes(testdata(probe.file)));
  ASSERT_TRUE(std::holds_alternative<Played>(played)) << "refused";
  const Picture& frame = std::get<Played>(played).frames.at(probe.frame);
  const std::uint8_t* got = frame.rgba.data() + (std::size_t(probe.y) * frame.width + probe.x) * 4;
  if (probe.want[3] == 0) {
    EXPECT_EQ(got[3], 0);
  } else {
    EXPECT_EQ((std::array<std::uint8_t, 4>{got[0], got[1], got[2], got[3]}), probe.want);
  }
}

// transparent_dispose.gif: 3x1, its second image (disposal 2) has transparent ends.
INSTANTIATE_TEST_SUITE_P(
    Gif, GifProbe,
    ::testing::Values(Probe{"gif/pillow/transparent_dispose.gif", 1, 0, 0, {0, 255, 24, 255}},
                      Probe{"gif/pillow/transparent_dispose.gif", 1, 1, 0, {0, 0, 255, 255}},
                      Probe{"gif/pillow/transparent_dispose.gif", 1, 2, 0, {0, 255, 24, 255}},
                      Probe{"gif/pillow/transparent_dispose.gif", 2, 0, 0, {0, 0, 0, 0}},
                      Probe{"gif/pillow/transparent_dispose.gif", 2, 1, 0, {0, 0, 255, 255}},
                      Probe{"gif/pillow/transparent_dispose.gif", 2, 2, 0, {0, 0, 0, 0}},
                      Probe{"gif/pillow/dispose_bgnd_transparency.gif", 2, 35, 30, {0, 0, 0, 0}}));

// ---- Files that must be refused -------------------------------------------------------------

struct MustFail {
  std::string file;
  std::string difference;  // why we decode it after all; empty when we refuse it too
};

class GifMustFail : public ::testing::TestWithParam<MustFail> {};

TEST_P(GifMustFail, is_refused) {
  const bool refused = std::holds_alternative<Error>(play(read_bytes(testdata(GetParam().file))));
  expect_match(refused ? "" : "decoded, want a refusal", GetParam().difference);
}

std::string must_fail_name(const ::testing::TestParamInfo<MustFail>& row) {
  return identifier(row.param.file.substr(4));
}

INSTANTIATE_TEST_SUITE_P(
    Gif, GifMustFail,
    ::testing::Values(
        MustFail{"gif/gdk-pixbuf/fail/bug778584.gif", ""},
        MustFail{"gif/gdk-pixbuf/fail/hang_114.gif",
                 "6 pixels decode before a bad code, and what decoded is kept"},
        MustFail{"gif/gdk-pixbuf/fail/invalid.1.gif", ""},
        MustFail{"gif/gdk-pixbuf/fail/invalid.4.gif",
                 "1363 pixels decode before a bad code, and what decoded is kept"},
        MustFail{"gif/gdk-pixbuf/fail/overflow-codes.gif", ""},
        MustFail{"gif/gdk-pixbuf/fail/overflow-codes-max.gif", ""},
        MustFail{"gif/pillow/decompression_bomb.gif", ""},
        MustFail{
            "gif/pillow/decompression_bomb_extents.gif",
            "its second image lies wholly outside the screen and is clipped away, not refused"},
        MustFail{"gif/pillow/zero_width.gif", ""}),
    must_fail_name);

// ---- Every file: decoded or refused, never a crash or a hang --------------------------------

TEST(GifSuites, every_file_plays_twice_round_or_is_refused) {
  const auto gifs = files_in("gif", {".gif"});
  ASSERT_GT(gifs.size(), 150u);
  for (const auto& path : gifs) {
    SCOPED_TRACE(path.string());
    const auto bytes = read_bytes(path);
    decode::Result result = decode::decode_gif(bytes, true);
    if (std::holds_alternative<Error>(result)) continue;
    const Decoded& decoded = std::get<Decoded>(result);
    ASSERT_EQ(decoded.still.rgba.size(),
              std::size_t(decoded.still.width) * decoded.still.height * 4);
    if (!decoded.animation) continue;
    const auto stream = std::get<decode::GifStream>(decode::read_gif_stream(bytes));
    for (std::size_t i = 0; i < 2 * stream.images.size(); ++i)
      ASSERT_GT(decoded.animation->advance(), 0);
  }
}

TEST(GifSuites, circular_table_file_loads) {
  // An older decoder refused this file for a table entry that seemed to refer to itself.
  const auto played = play(read_bytes(testdata("gif/gdk-pixbuf/circular-table.gif")));
  ASSERT_TRUE(std::holds_alternative<Played>(played));
  EXPECT_EQ(std::get<Played>(played).frames.size(), 9u);
}

}  // namespace
}  // namespace cp::conformance
