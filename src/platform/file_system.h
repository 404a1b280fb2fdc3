// The file-system object: existence tests, create, copy, delete.
//
// Paths are UTF-8 byte strings in the native form. Failing operations throw
// RunError (run_error.h) with the classic error number.
#pragma once

#include <string>

#include "platform/unique_file.h"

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
  // Creates a new, empty file in `folder` (ending in "/") under a name no
  // file had: prefix + "." + six random characters + suffix. An existing
  // file is never opened. Returns the path. This default is the POSIX
  // CreateUniqueFile (unique_file.h).
  virtual std::string CreateUniqueTextFile(const std::string& folder, const std::string& prefix,
                                           const std::string& suffix) {
    return platform::CreateUniqueFile(folder, prefix, suffix);
  }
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
  // Moves source to destination only when nothing stands there: false, and
  // nothing changed, when a file or folder does, also one that another
  // program puts there while the move runs (the test and the move are one
  // step). True when moved; the source is gone then. This default tests,
  // then moves, and so is one step only for a single program: real file
  // systems override it.
  virtual bool MoveFileNoReplace(const std::string& source, const std::string& destination) {
    if (FileExists(destination) || FolderExists(destination)) return false;
    MoveFile(source, destination);
    return true;
  }
};

}  // namespace zelmar::platform
