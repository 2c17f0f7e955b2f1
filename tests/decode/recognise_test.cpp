// The entry point of decoding: recognition by content, dispatch, and drawing a picture over
// a slot's background colour.

#include <gtest/gtest.h>

#include <string_view>

#include "core/decode/decode.h"
#include "refusal.h"

namespace cp::decode {

void PrintTo(Format format, std::ostream* out) {
  constexpr const char* kNames[] = {"Unknown", "Bmp", "Jpeg",   "Png",    "Icon",
                                    "Cursor",  "Gif", "Pcx256", "PcxMono"};
  *out << kNames[static_cast<int>(format)];
}

void PrintTo(Error error, std::ostream* out) { *out << message(error); }

namespace {

using namespace std::string_view_literals;
using Data = std::vector<std::uint8_t>;

Data bytes(std::initializer_list<int> values) {
  Data out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Data text(std::string_view s) { return Data(s.begin(), s.end()); }

TEST(Recognise, EachTestOnTheFirstBytes) {
  const struct {
    const char* name;
    Data data;
    Format want;
  } rows[] = {
      {"BMP", text("BM\0\0\0\0\0\0"sv), Format::Bmp},
      {"JPEG", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0}), Format::Jpeg},
      {"PNG", bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), Format::Png},
      {"icon", bytes({0, 0, 1, 0, 1, 0, 0, 0}), Format::Icon},
      {"cursor", bytes({0, 0, 2, 0, 3, 0, 0, 0}), Format::Cursor},
      {"icon with no images", bytes({0, 0, 1, 0, 0, 0, 0, 0}), Format::Unknown},
      {"icon directory of another type", bytes({0, 0, 3, 0, 1, 0, 0, 0}), Format::Unknown},
      {"GIF87a", text("GIF87a\0\0"sv), Format::Gif},
      {"GIF89a", text("GIF89a\0\0"sv), Format::Gif},
      {"GIF88a", text("GIF88a\0\0"sv), Format::Unknown},
      {"PCX 256 colours", bytes({0x0A, 5, 1, 8, 0, 0, 0, 0}), Format::Pcx256},
      {"PCX 256 colours, version 0", bytes({0x0A, 0, 1, 8, 0, 0, 0, 0}), Format::Pcx256},
      // Black and white is recognised in every version up to 5, not in version 3 alone.
      {"PCX black and white, version 0", bytes({0x0A, 0, 1, 1, 0, 0, 0, 0}), Format::PcxMono},
      {"PCX black and white, version 3", bytes({0x0A, 3, 1, 1, 0, 0, 0, 0}), Format::PcxMono},
      {"PCX black and white, version 5", bytes({0x0A, 5, 1, 1, 0, 0, 0, 0}), Format::PcxMono},
      {"PCX version 6", bytes({0x0A, 6, 1, 8, 0, 0, 0, 0}), Format::Unknown},
      {"PCX not run-length coded", bytes({0x0A, 5, 0, 8, 0, 0, 0, 0}), Format::Unknown},
      {"PCX of 2 bits a pixel", bytes({0x0A, 5, 1, 2, 0, 0, 0, 0}), Format::Unknown},
      {"seven bytes of a BMP", text("BM\0\0\0\0\0"sv), Format::Unknown},
      {"text", text("hello, world"sv), Format::Unknown},
      {"a metafile", bytes({0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0}), Format::Unknown},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(recognise(row.data), row.want) << row.name;
  }
}

TEST(Decode, RefusesWhatIsNotAPictureAndDispatchesWhatIs) {
  const testing::Refusal rows[] = {
      {"no bytes", {}, Error::Empty},
      {"seven bytes", text("BM\0\0\0\0\0"sv), Error::NotRecognised},
      {"text", text("not a picture at all"sv), Error::NotRecognised},
      // Recognised as BMP, so the BMP decoder says what is wrong.
      {"BMP headers cut short", text("BM\0\0\0\0\0\0\0\0"sv), Error::Truncated},
  };
  testing::expect_refusals(rows);
}

TEST(Decode, FormatIsTheOneRecognised) {
  // A 1x1 PCX of 1 bit: header, then one run-length coded line of 2 bytes.
  Data pcx(128, 0);
  pcx[0] = 0x0A, pcx[1] = 5, pcx[2] = 1, pcx[3] = 1, pcx[65] = 1, pcx[66] = 2;
  pcx.insert(pcx.end(), {0x80, 0x00});
  const Result mono = decode(pcx);
  ASSERT_TRUE(std::holds_alternative<Decoded>(mono));
  EXPECT_EQ(std::get<Decoded>(mono).format, Format::PcxMono);
}

Picture one_pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return Picture{.width = 1, .height = 1, .has_alpha = a != 255, .rgba = {r, g, b, a}};
}

// Each channel becomes the integer part of c * f + b * (1 - f), f = a * 0.003921569f.
TEST(OverBackground, BlendsWithTheFiguresOfTheSinglePrecisionConstant) {
  const struct {
    Picture picture;
    std::uint32_t background;
    Data want;
  } rows[] = {
      {one_pixel(0, 0, 0, 128), 0xFFFFFF, {126, 126, 126, 255}},
      {one_pixel(0, 0, 0, 1), 0xFFFFFF, {253, 253, 253, 255}},  // float arithmetic gives 254
      {one_pixel(0, 0, 0, 254), 0xFFFFFF, {0, 0, 0, 255}},
      {one_pixel(200, 100, 50, 0), 0x123456, {0x12, 0x34, 0x56, 255}},  // exactly the background
      {one_pixel(200, 200, 200, 64), 0x646464, {125, 125, 125, 255}},
      {one_pixel(10, 20, 30, 255), 0xFFFFFF, {10, 20, 30, 255}},  // opaque: untouched
  };
  for (const auto& row : rows) {
    const Picture out = over_background(row.picture, row.background);
    EXPECT_EQ(out.rgba, row.want) << "alpha " << int{row.picture.rgba[3]};
    EXPECT_FALSE(out.has_alpha);
  }
}

}  // namespace
}  // namespace cp::decode
