// Writes the benchmarks' photo at any size as a JPEG file, for timing whole processes:
//   make-photo WIDTH HEIGHT OUT.jpg
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "pictures.h"
#include "tests/writers/jpeg_writer.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make-photo WIDTH HEIGHT OUT.jpg\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  if (width <= 0 || height <= 0) return 2;
  const auto jpeg =
      cp::testing::photo_jpeg(cp::bench::photo_of_size(width, height), width, height, 90);
  std::ofstream out(argv[3], std::ios::binary);
  out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  return out ? 0 : 1;
}
