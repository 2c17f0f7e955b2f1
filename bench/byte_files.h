#pragma once

// Whole files in and out, for the benchmarks that hand files to other programs.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cp::bench {

inline std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

inline void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace cp::bench
