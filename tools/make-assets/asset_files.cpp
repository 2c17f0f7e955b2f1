/*
 * Pairs each asset file name with a recipe that draws and encodes it. The pairs are matched
 * against the comma-separated list in CP_ASSET_FILES, in that list's order. Every recipe is a
 * deferred call, so asset_files only builds the list, and no picture is drawn until a file's make
 * runs. JPEG recipes aim at a byte size through encode_jpeg_near. slot7.jpg also carries an Exif
 * segment holding two smaller JPEG previews of the same picture.
 */
#include "asset_files.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "exif.h"
#include "pictures.h"

namespace make_assets {
namespace {

JpegOptions at_quality(int quality) {
  JpegOptions options;
  options.quality = quality;
  return options;
}

QImage shrunk(const QImage& image, int width, int height) {
  return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// slot7.jpg carries an Exif block with two previews of itself (see exif.h).
Bytes crested_penguin_with_previews() {
  const QImage picture = draw_crested_penguin();
  ExifPreviews previews;
  previews.width = picture.width();
  previews.height = picture.height();
  // The previews use a fixed quality of 80, while the main picture aims at a byte size.
  previews.thumbnail = encode_jpeg(shrunk(picture, 160, 107), at_quality(80));
  previews.preview_width = 320;
  previews.preview_height = 213;
  previews.preview = encode_jpeg(shrunk(picture, 320, 213), at_quality(80));
  JpegOptions options;
  // The JFIF segment is turned off, and the Exif segment is passed as the APP1 instead.
  options.jfif = false;
  options.app1 = exif_app1(previews);
  return encode_jpeg_near(picture, 81'415, options);
}

AssetFile jpeg(const char* name, QImage (*draw)(), std::size_t target_bytes) {
  // draw and target_bytes are captured by value. The drawing runs only when make is called.
  return {name, [=] { return encode_jpeg_near(draw(), target_bytes, JpegOptions{}); }};
}

// Each file's recipe.
std::vector<AssetFile> recipes(const std::string& home_page) {
  // Each JPEG gets a byte size to aim for, about what such a picture saved from the web
  // weighs; its quality is chosen to come near it.
  return {
      {"background.png", [] { return encode_png(draw_login_page(), PngColour::Rgba); }},
      {"slot2.png", [] { return encode_png(draw_chick_on_snow(), PngColour::Rgb); }},
      jpeg("slot3.jpg", draw_board_rider, 55'259),
      jpeg("slot4.jpg", draw_museum_display, 19'886),
      jpeg("slot5.jpg", draw_plucked_goose, 52'068),
      jpeg("slot6.jpg", draw_portrait, 123'528),
      {"slot7.jpg", crested_penguin_with_previews},
      jpeg("slot8.jpg", draw_lucky_penguin, 11'304),
      jpeg("slot9.jpg", draw_seated_penguin, 21'649),
      {"support-qr.png",
       [=] {
         // The home page is both the QR code's content and a text pair under the key URL for
         // encode_png.
         return encode_png(draw_qr_code(QString::fromStdString(home_page)), PngColour::Rgba,
                           {{"URL", home_page}});
       }},
      jpeg("support-cartoon.jpg", draw_kneeling_penguin, 4'000),
  };
}

// The files that the program embeds, as program/assets/CMakeLists.txt lists them.
std::vector<std::string> listed_files() {
  std::vector<std::string> names;
  std::istringstream list(CP_ASSET_FILES);
  // For example, "a.png,b.jpg" gives a.png then b.jpg. An empty list gives no names, and a
  // trailing comma adds no empty name.
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  return names;
}

}  // namespace

std::vector<AssetFile> asset_files(const std::string& home_page) {
  // Recipes are taken out of this list as they are matched, so any left at the end match no listed
  // file.
  std::vector<AssetFile> unused = recipes(home_page);
  std::vector<AssetFile> listed;
  for (const std::string& name : listed_files()) {
    // A name listed twice finds no recipe the second time, because the first match was erased, so
    // it throws.
    const auto recipe = std::ranges::find(unused, name, &AssetFile::name);
    if (recipe == unused.end()) throw std::runtime_error("no recipe draws " + name);
    // The result follows the list's order, not the recipes' order.
    listed.push_back(std::move(*recipe));
    unused.erase(recipe);
  }
  if (!unused.empty()) {
    // Only the first unlisted recipe is named in the error.
    throw std::runtime_error("a recipe draws " + unused.front().name +
                             ", which program/assets/CMakeLists.txt does not list");
  }
  return listed;
}

}  // namespace make_assets
