// A private temporary folder for one test, removed with its content.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmar::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending in "/".
  const std::string& path() const { return path_; }
  // path() + name.
  std::string operator/(std::string_view name) const { return path_ + std::string(name); }

  // Creates a subfolder and returns its path ending in "/".
  std::string MakeDir(std::string_view name) const;
  // Writes `content` to path() + name and returns the full path.
  std::string Write(std::string_view name, std::string_view content) const;

  // Names of the entries of `folder` (default: path()), sorted.
  std::vector<std::string> List(std::string_view folder = {}) const;

 private:
  std::string path_;
};

// The content of a file; throws std::runtime_error when it cannot be read.
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, std::string_view content);

// `size` reproducible bytes of all values, different for each seed.
std::string PseudoRandomBytes(std::size_t size, unsigned seed);

}  // namespace zelmar::testing
