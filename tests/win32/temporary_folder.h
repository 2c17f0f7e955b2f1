#pragma once

#include <string>

namespace cp {

// A new empty folder under the system's temporary folder, removed with everything in it when
// this goes. Its name holds Chinese characters, as the user's folders may.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // The folder's path in UTF-8, ending without a backslash; a file in it by its name.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

}  // namespace cp
