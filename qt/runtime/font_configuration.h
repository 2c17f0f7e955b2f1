#pragma once

#include <thread>

namespace cp {

// Reads the session's font configuration (fontconfig's XML files and font caches) on a thread
// of its own from construction on: it takes about as long as Qt's start, which does not need
// it, so the two run side by side instead of one after the other. Qt's font database uses the
// configuration once it is read; `wait` before anything asks Qt for a font.
class FontConfigurationReader {
 public:
  FontConfigurationReader();
  ~FontConfigurationReader();
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  void wait();

 private:
  std::thread reader_;
};

}  // namespace cp
