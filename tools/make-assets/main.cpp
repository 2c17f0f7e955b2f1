// make-assets: draws every picture that the program carries and writes the files into a
// folder (assets/). Usage:
//   make-assets --out DIR --home-page URL [--preview FILE]
// --preview also writes the preview window's default composition as a PNG, for looking at
// the pictures where they are shown.

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "asset_files.h"
#include "composition.h"

namespace {

struct Options {
  std::filesystem::path out;
  std::string home_page;
  std::string preview;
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
    else
      throw std::runtime_error("unknown option " + key);
  }
  if (options.out.empty() || options.home_page.empty()) {
    throw std::runtime_error("usage: make-assets --out DIR --home-page URL [--preview FILE]");
  }
  return options;
}

void write_file(const std::filesystem::path& path, const make_assets::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  std::printf("%-20s %8zu bytes\n", path.filename().string().c_str(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs a QGuiApplication; the offscreen platform lets this run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  try {
    const Options options = parse(argc, argv);
    std::filesystem::create_directories(options.out);
    for (const auto& asset : make_assets::asset_files(options.home_page)) {
      write_file(options.out / asset.name, asset.make());
    }
    if (!options.preview.empty()) make_assets::write_composition(options.out, options.preview);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make-assets: %s\n", error.what());
    return 1;
  }
  return 0;
}
