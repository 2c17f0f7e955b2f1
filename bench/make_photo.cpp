// Writes the benchmarks' photo at any size as a JPEG file, or as a PNG file when the name ends
// in .png, for timing whole processes:
//   make-photo WIDTH HEIGHT OUT.jpg|OUT.png
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pictures.h"
#include "tests/writers/jpeg_writer.h"
#include "tests/writers/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make-photo WIDTH HEIGHT OUT.jpg|OUT.png\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  if (width <= 0 || height <= 0) return 2;
  const std::string name = argv[3];
  const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  const auto rgb = cp::bench::photo_of_size(width, height);
  const auto file = png ? cp::testing::libpng_file(rgb, width, height, 3)
                        : cp::testing::photo_jpeg(rgb, width, height, 90);
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return out ? 0 : 1;
}
