#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/model/file_reading.h"
#include "core/picture/prepare.h"
#include "core/picture/shared_picture.h"

namespace cp {

// What the page's decoding worker keeps and does for the page's module: it reads a file the
// user gave the page once, straight into its own memory, decodes it there and keeps it, so that
// a large file is held once, where it is decoded; later renderings of it for a box decode it
// there again. Each result is a block (web/blocks) for the module.
class PictureKeeper {
 public:
  // Reads the file under the rules for picture files and decodes it for `shown`: the picture is
  // kept under a number of its own; a GIF's bytes go back, as an animation plays where it is
  // shown; or why it cannot be used (a LoadedBlock).
  std::vector<std::uint8_t> load(OpenedFile& file, decode::ShownWithin shown);
  // A still picture rendered for a box of the look (a BoxRendering): the one kept under `held`,
  // or else the bytes given.
  std::vector<std::uint8_t> render(int held, decode::Bytes bytes, const Look& look);
  // The picture kept under the number is no longer shown anywhere.
  void drop(int held);

 private:
  // Each picture with what its load decoded, until its first rendering has taken that.
  std::map<int, SharedPicture> held_;
  int next_ = 1;
};

}  // namespace cp
