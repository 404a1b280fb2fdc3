// Giving a finished file its final name without ever replacing another
// file: two jobs that pick the same free name at the same time must not
// overwrite each other's result.
#pragma once

#include <string>

namespace zelmar::platform {

enum class RenameOutcome {
  kRenamed,          // `to` now names the file; `from` is gone
  kTaken,            // something stands at `to`; nothing changed
  kOtherFileSystem,  // `to` lies on another file system; nothing changed
};

// Renames `from` to `to` in one step that fails when `to` exists (also when
// it appears meanwhile): renameat2 with RENAME_NOREPLACE, or, where the file
// system has no such rename, LinkThenUnlink. Throws RunError for every other
// failure.
RenameOutcome RenameNoReplace(const std::string& from, const std::string& to);

// The same for file systems without the no-replace rename: a hard link,
// which fails when `to` exists, then the removal of `from`. Where hard links
// are not offered either, `to` is first created exclusively (an empty file
// stands there for a moment) and `from` renamed over it.
RenameOutcome LinkThenUnlink(const std::string& from, const std::string& to);

}  // namespace zelmar::platform
