// The file-system object: existence tests, create, copy, delete.
//
// Paths are UTF-8 byte strings in the native form. Failing operations throw
// RunError (run_error.h) with the classic error number.
#pragma once

#include <string>

namespace zelmar::platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True only for an existing regular file (not a folder).
  virtual bool FileExists(const std::string& path) = 0;
  // True only for an existing folder.
  virtual bool FolderExists(const std::string& path) = 0;
  // Creates an empty file, replacing an existing one.
  virtual void CreateTextFile(const std::string& path) = 0;
  // Copies source onto destination, replacing an existing destination.
  virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
  // Deletes a file, read-only ones included.
  virtual void DeleteFile(const std::string& path) = 0;
  // Moves source onto destination, replacing an existing destination; the
  // source is gone afterwards. This default copies, then deletes the source.
  virtual void MoveFile(const std::string& source, const std::string& destination) {
    CopyFile(source, destination);
    DeleteFile(source);
  }
};

}  // namespace zelmar::platform
