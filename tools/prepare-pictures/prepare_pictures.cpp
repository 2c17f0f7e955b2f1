// Prepares every embedded picture for the look that a declared picture box shows it in, with
// the program's own decoding and preparation, and writes a C++ source that holds the results
// as KnownPreparation tables (program/prepared): a window or a render that shows a declared
// picture in its declared look then decodes nothing. Usage:
//   prepare-pictures OUT.cpp
// A box whose look is not known before the program runs is left out: one with a border (its
// client area is the front end's), or a picture with transparency on a desktop colour.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/model/properties.h"
#include "core/model/property_store.h"
#include "core/pipeline/box_rendering.h"
#include "program/assets/assets.h"
#include "program/declarations/all_windows.h"

namespace {

using namespace cp;

struct Made {
  Look look;
  BoxRendering rendering;
};

const assets::Asset* embedded(const SharedPicture& picture) {
  for (const assets::Asset* asset : assets::kAll) {
    if (asset->bytes.data() == picture.bytes().data()) return asset;
  }
  return nullptr;
}

// The look of a declared picture box at one pixel a unit, as the front ends derive it from
// the properties; nothing when it depends on the desktop.
std::optional<Look> declared_look(const ElementDecl& element, const PropertyStore& values,
                                  bool opaque) {
  namespace p = prop::picture_box;
  if (as_int(values.read(p::kBorderStyle)) != 0) return std::nullopt;
  const auto background = static_cast<std::uint32_t>(as_int(values.read(p::kBackground)));
  if (background > 0xFFFFFF && !opaque) return std::nullopt;  // a desktop colour
  // Colours are stored 0x00BBGGRR; rgb() swaps red and blue either way.
  const auto background_rgb = static_cast<std::uint32_t>(rgb(background & 0xFFFFFF));
  return Look{.mode = static_cast<DisplayMode>(as_int(values.read(p::kDisplayMode))),
              .width = element.place.width,
              .height = element.place.height,
              .background_rgb = opaque ? 0 : background_rgb,
              .scaling = Scaling::Averaging,
              .ratios = {1.0}};
}

// Every embedded picture in every look that a declared box shows it in, once.
using PreparedAssets = std::vector<std::pair<const assets::Asset*, std::vector<Made>>>;

PreparedAssets prepare_all() {
  PreparedAssets made;
  for (const assets::Asset* asset : assets::kAll) made.emplace_back(asset, std::vector<Made>());
  for (const WindowDecl& window : all_windows()) {
    for (const ElementDecl& element : window.elements) {
      if (element.kind != Kind::PictureBox) continue;
      const PropertyStore values(element.kind, element.properties);
      const SharedPicture picture = as_picture(values.read(prop::picture_box::kPicture));
      const assets::Asset* asset = embedded(picture);
      if (!asset) continue;
      const SharedPicture decoded = picture.decode();
      const auto* result =
          decoded.decoded() ? std::get_if<decode::Decoded>(decoded.decoded()) : nullptr;
      if (!result || result->animation) continue;
      const auto look = declared_look(element, values, !result->still.has_alpha);
      if (!look) continue;
      auto& looks = std::find_if(made.begin(), made.end(), [&](const auto& entry) {
                      return entry.first == asset;
                    })->second;
      if (std::any_of(looks.begin(), looks.end(), [&](const Made& m) { return m.look == *look; }))
        continue;
      BoxRendering rendering = render_for_box(picture, *look, true);
      if (rendering.error || rendering.prepared.by_ratio.size() != 1) {
        throw std::runtime_error(std::string(asset->name) + " could not be prepared");
      }
      looks.push_back({*look, std::move(rendering)});
    }
  }
  return made;
}

// The pixels as a string literal; the literal's own end is not counted.
std::string pixel_literal(const DisplayPixels& pixels) {
  std::ostringstream out;
  out << std::hex << "\"";
  for (std::size_t i = 0; i < pixels.bgrx.size(); ++i) {
    if (i % 4 == 3 && pixels.bgrx[i] != 255)
      throw std::runtime_error("a prepared pixel shows through");
    if (i > 0 && i % 96 == 0) out << "\"\n    \"";
    out << "\\x" << static_cast<unsigned>(pixels.bgrx[i]);
  }
  out << "\"";
  return out.str();
}

void write_entry(std::ostream& out, const Made& made, const std::string& pixels) {
  const Prepared& prepared = made.rendering.prepared.by_ratio.front();
  const Look& look = made.look;
  out << "    {DisplayMode(" << static_cast<int>(look.mode) << "), " << look.width << ", "
      << look.height << ", 0x" << std::hex << look.background_rgb << std::dec << ", Scaling("
      << static_cast<int>(look.scaling) << "), " << look.ratios.front() << ", "
      << (made.rendering.opaque ? "true" : "false") << ", " << made.rendering.picture_width << ", "
      << made.rendering.picture_height << ", {" << prepared.placed.x << ", " << prepared.placed.y
      << ", " << prepared.placed.width << ", " << prepared.placed.height << "}, "
      << prepared.pixels.width << ", " << prepared.pixels.height << ", {" << pixels << ", "
      << prepared.pixels.bgrx.size() << "}},\n";
}

std::string constant_of(const assets::Asset& asset) {
  std::string constant(asset.name);
  for (char& c : constant) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return constant;
}

std::string source_text(const PreparedAssets& made) {
  std::ostringstream out;
  out << "// Generated by tools/prepare-pictures from the declared windows and the embedded\n"
         "// pictures; do not edit.\n"
         "#include \"program/prepared/known_pictures.h\"\n\n"
         "namespace cp {\nnamespace {\n\n";
  std::ostringstream tables;
  int count = 0;
  for (const auto& [asset, looks] : made) {
    if (looks.empty()) continue;
    const std::string constant = constant_of(*asset);
    tables << "const KnownPreparation k_" << constant << "[] = {\n";
    for (const Made& m : looks) {
      const std::string pixels = "kPixels" + std::to_string(count++);
      out << "const std::uint8_t " << pixels << "[] =\n    "
          << pixel_literal(m.rendering.prepared.by_ratio.front().pixels) << ";\n";
      write_entry(tables, m, pixels);
    }
    tables << "};\n\n";
  }
  out << "\n"
      << tables.str() << "}  // namespace\n\n"
      << "std::span<const KnownPreparation> known_preparations(const assets::Asset& asset) {\n";
  for (const auto& [asset, looks] : made) {
    if (looks.empty()) continue;
    const std::string constant = constant_of(*asset);
    out << "  if (&asset == &assets::" << constant << ") return k_" << constant << ";\n";
  }
  out << "  return {};\n}\n\n}  // namespace cp\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prepare-pictures OUT.cpp\n");
    return 2;
  }
  try {
    const std::string text = source_text(prepare_all());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "prepare-pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
