#include "qt/runtime/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace cp {

// FcInit makes fontconfig's current configuration, which Qt's font database takes as it is.
FontConfigurationReader::FontConfigurationReader() : reader_([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader() { wait(); }

void FontConfigurationReader::wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace cp
