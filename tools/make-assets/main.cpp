// make-assets: draws every picture that the program carries and writes the files into a
// folder (assets/). Usage:
//   make-assets [--out DIR --home-page URL [--preview FILE]] [--icons DIR]
// --preview also writes the preview window's default composition as a PNG, for looking at
// the pictures where they are shown. --icons writes the application icon into DIR laid out as
// an icon theme (hicolor/<size>/apps/), for the installed program's menu entry.

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app_icon.h"
#include "asset_files.h"
#include "composition.h"

namespace {

struct Options {
  std::filesystem::path out;
  std::string home_page;
  std::string preview;
  std::filesystem::path icons;
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--out")
      options.out = argv[i + 1];
    else if (key == "--home-page")
      options.home_page = argv[i + 1];
    else if (key == "--preview")
      options.preview = argv[i + 1];
    else if (key == "--icons")
      options.icons = argv[i + 1];
    else
      throw std::runtime_error("unknown option " + key);
  }
  const bool assets_complete = options.out.empty() == options.home_page.empty();
  if (!assets_complete || (options.out.empty() && options.icons.empty())) {
    throw std::runtime_error(
        "usage: make-assets [--out DIR --home-page URL [--preview FILE]] [--icons DIR]");
  }
  return options;
}

// name may hold sub-folders, which are made as needed.
void write_file(const std::filesystem::path& folder, const std::string& name,
                const make_assets::Bytes& bytes) {
  const std::filesystem::path path = folder / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  std::printf("%-20s %8zu bytes\n", name.c_str(), bytes.size());
}

void write_assets(const Options& options) {
  for (const auto& asset : make_assets::asset_files(options.home_page)) {
    write_file(options.out, asset.name, asset.make());
  }
  if (!options.preview.empty()) make_assets::write_composition(options.out, options.preview);
}

void write_icons(const std::filesystem::path& theme) {
  for (const auto& icon : make_assets::app_icon_files(make_assets::kAppIconName)) {
    write_file(theme, icon.name, icon.make());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs a QGuiApplication; the offscreen platform lets this run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  try {
    const Options options = parse(argc, argv);
    if (!options.out.empty()) write_assets(options);
    if (!options.icons.empty()) write_icons(options.icons);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make-assets: %s\n", error.what());
    return 1;
  }
  return 0;
}
