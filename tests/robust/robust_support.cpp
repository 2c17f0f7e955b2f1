/*
 * Backs the robustness tests' shared helpers: a private temporary folder that tests fill with real
 * files, including long files padded by truncate, a way to run work under an unprivileged
 * file-system identity, an event loop pumped for a set time, memory readings parsed from
 * /proc/self/status, and small BMP and GIF pictures built through the test writers. The helpers
 * keep no state between them; a TempFolder owns its directory from construction to destruction.
 */
#include "robust_support.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "tests/writers/bmp_writer.h"
#include "tests/writers/gif_builder.h"

namespace cp::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cp-robust-XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX of the buffer in place, so the pattern has to be a
  // writable string; root_ takes the finished name.
  root_ = ::mkdtemp(pattern.data());
  // Others may look in: some tests read and write as an unprivileged user.
  std::filesystem::permissions(root_, std::filesystem::perms::all &
                                          ~std::filesystem::perms::group_write &
                                          ~std::filesystem::perms::others_write);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Owner rights are added to what is there, not set, because a test may have taken write or
  // search rights from the folder and remove_all could not then delete its entries; errors are
  // collected, not thrown, so the destructor cannot throw.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::write(const std::string& name, const Bytes& bytes) const {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the path is returned and anything opens the file.
  std::ofstream(path(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path(name);
}

std::string TempFolder::write_padded(const std::string& name, const Bytes& bytes,
                                     std::uint64_t size) const {
  const std::string file = write(name, bytes);
  // A size past the written bytes extends the file with zeros; a smaller one cuts it. A failure is
  // only printed, and the path is returned either way.
  if (::truncate(file.c_str(), static_cast<off_t>(size)) != 0) std::perror("truncate");
  return file;
}

// setfsuid changes the calling thread alone, and leaving user 0 drops the capabilities that
// pass over file permissions.
void as_unprivileged_user(const std::function<void()>& work) {
  // join waits for work to end before returning, so capturing work by reference stays valid for
  // the whole run.
  std::thread([&] {
    const bool root = ::geteuid() == 0;
    // Only a root process switches its identity; any other user is already bound by file
    // permissions.
    if (root) ::setfsuid(65534);
    work();
    // The identity goes back to 0 before the thread ends.
    if (root) ::setfsuid(0);
  }).join();
}

void run_events_for(std::chrono::milliseconds time) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < time.count()) {
    // Each round handles events for at most 5 ms, so the loop can overrun the time by about that
    // much; the 1 ms sleep keeps it from spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

namespace {

double status_mib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    // rfind at position 0 is a starts-with test. stod skips the spaces and stops at " kB", so
    // "VmRSS:   204800 kB" gives 204800 / 1024 = 200 MiB.
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024;  // kB
  }
  // -1 tells a missing field apart from any real reading.
  return -1;
}

}  // namespace

double resident_mib() { return status_mib("VmRSS"); }
double peak_resident_mib() { return status_mib("VmHWM"); }

Bytes rle_bmp(int width, int height) {
  // Compression 1 with 8 bits is RLE8; the pixel bytes 0, 1 are the end-of-picture escape, so no
  // pixel is ever written.
  return bmp_file(Dib{.width = width,
                      .height = height,
                      .bits = 8,
                      .compression = 1,
                      .colours_used = 1,
                      .palette = {{255, 0, 0}},
                      .pixels = {0, 1}});  // the end of the picture at once
}

Bytes two_image_gif(int width, int height) {
  return GifBuilder(width, height, {{255, 0, 0}, {0, 0, 255}})
      .control(0, 5)
      .image(0, 0, 1, 1, {0})
      .control(0, 5)
      .image(0, 0, 1, 1, {1})
      .trailer()
      .bytes();
}

Bytes blinking_screen_gif(int width, int height) {
  // Both sides are widened first so the product is computed in size_t, not in int.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  return GifBuilder(width, height, {{255, 0, 0}, {0, 0, 255}})
      .control(0, 5)
      .image(0, 0, width, height, std::vector<std::uint8_t>(pixels, 0))
      .control(0, 5)
      .image(0, 0, width, height, std::vector<std::uint8_t>(pixels, 1))
      .trailer()
      .bytes();
}

}  // namespace cp::testing
