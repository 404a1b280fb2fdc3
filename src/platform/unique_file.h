// Private files with unique names, and their removal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zelmar::platform {

// The longest file name, in bytes, that the file system of `folder` (ending
// in "/", or empty for the current folder) takes: pathconf's _PC_NAME_MAX,
// NAME_MAX when the system does not tell.
std::size_t FileNameMax(const std::string& folder);

// Creates a new, empty file `folder` + prefix + "." + six random characters
// + suffix, exclusively (an existing file or link at that name is never
// opened) with permission bits `mode` (the umask applies). `folder` ends in
// "/" or is empty for the current folder. An over-long prefix is shortened
// at a character boundary so that the name fits the folder's FileNameMax.
// Returns the path.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& suffix, mode_t mode = 0600);

// The files one job created. Remove() and the destructor delete every file
// still listed; a file handed over with Forget() is left alone. Deletion
// errors are ignored: the file was ours and is at worst left behind.
class OwnedFiles {
 public:
  OwnedFiles() = default;
  OwnedFiles(const OwnedFiles&) = delete;
  OwnedFiles& operator=(const OwnedFiles&) = delete;
  ~OwnedFiles() { RemoveAll(); }

  // Creates a file with CreateUniqueFile and lists it.
  std::string Create(const std::string& folder, const std::string& prefix,
                     const std::string& suffix, mode_t mode = 0600);
  void Forget(const std::string& path);
  void RemoveAll();

 private:
  std::vector<std::string> paths_;
};

}  // namespace zelmar::platform
