#pragma once

// What the robustness tests share: real files in a temporary folder, pictures at the decoders'
// limits, the event loop run on demand, and the process's memory.

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/writers/jpeg_writer.h"

namespace cp::testing {

using Bytes = std::vector<std::uint8_t>;

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path(const std::string& name) const { return (root_ / name).string(); }
  std::string write(const std::string& name, const Bytes& bytes) const;
  // The bytes, then zeros up to `size` without using the disk (a sparse file).
  std::string write_padded(const std::string& name, const Bytes& bytes, std::uint64_t size) const;

 private:
  std::filesystem::path root_;
};

// Runs `work` on a thread whose file-system identity is an unprivileged user, so that file
// permissions hold also when the tests run as root (who passes them otherwise).
void as_unprivileged_user(const std::function<void()>& work);

// Lets the event loop run for the time.
void run_events_for(std::chrono::milliseconds time);

// The process's resident memory now and at its peak, in MiB (/proc/self/status).
double resident_mib();
double peak_resident_mib();

// An RLE8 BMP of the size that ends at once, so that every pixel is black: 60 bytes.
Bytes rle_bmp(int width, int height);
// Two 1 x 1 images, red then blue, 50 ms each, on a logical screen of the size.
Bytes two_image_gif(int width, int height);
// Two images covering the whole screen, red then blue, 50 ms each.
Bytes blinking_screen_gif(int width, int height);

// The side of the largest square picture that the decoders take.
inline constexpr int kLimitSide = 11585;

}  // namespace cp::testing
