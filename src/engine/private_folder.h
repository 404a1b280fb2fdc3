// A folder of the process's own for decoded content that must not be seen
// by other users nor outlive its use.
#pragma once

#include <string>

namespace zelmar::engine {

class PrivateFolder {
 public:
  // Creates a fresh folder "zelmar-check.XXXXXX" under `parent` (which ends
  // in "/"), readable, writable and searchable by its owner only (0700).
  // Throws RunError mapped from errno when it cannot be made.
  explicit PrivateFolder(const std::string& parent);
  // Removes the folder with everything in it; errors are dropped.
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // The folder's path, ending in "/".
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zelmar::engine
