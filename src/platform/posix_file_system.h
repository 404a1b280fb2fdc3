// The file-system object on POSIX.
#pragma once

#include "platform/file_system.h"

namespace zelmar::platform {

class PosixFileSystem : public FileSystem {
 public:
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  void CreateTextFile(const std::string& path) override;
  // Never leaves a partly written destination: the copy is written beside
  // it under a unique hidden name and renamed over it only when complete.
  // When anything fails, an existing destination keeps its content and the
  // partial copy is removed. An existing destination keeps its permission
  // bits; a read-only one is refused (70), as the file-system object does.
  void CopyFile(const std::string& source, const std::string& destination) override;
  void DeleteFile(const std::string& path) override;
  // Renames source over destination when both are on one file system (no
  // data is copied), else copies as CopyFile does and deletes the source.
  // The destination gets the permission bits of the file it replaces, or
  // those of a newly created file (0666 less the umask), whatever the
  // source's were.
  void MoveFile(const std::string& source, const std::string& destination) override;
  // An atomic no-replace rename (no_replace_rename.h); across file systems
  // a copy beside the destination that takes its name the same way. The
  // destination gets the permission bits of a newly created file.
  bool MoveFileNoReplace(const std::string& source, const std::string& destination) override;
};

}  // namespace zelmar::platform
