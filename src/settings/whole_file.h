// Reading a small file whole, and replacing it whole without ever leaving a
// half-written file behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelmar::settings {

// The bytes of the regular file at `path`; nullopt when there is no such
// file or it cannot be opened for reading (no right, not a regular file).
// Never creates anything and never blocks on a pipe. Throws
// platform::RunError when reading an opened file fails.
std::optional<std::string> ReadWholeFile(const std::string& path);

// True when something (a file, a folder, a link) is at `path`.
bool PathExists(const std::string& path);

// Makes `content` the whole content of the file at `path`: writes it to a
// new file of a unique name beside the old one (beside a link's target),
// flushes it to the disk and renames it over the old file, so the old
// content stays whole until the new content is complete. An existing file
// keeps its permission bits (and its owner where the system lets us); a new
// file gets the usual permissions of the process (0666 less the umask).
//
// Returns false, with nothing changed and no new file left behind, when the
// file may not be written (no write right on it, not a regular file) or when
// creating, writing or renaming the new file fails (folder not writable,
// disk full). Never throws for such failures.
bool ReplaceWholeFile(const std::string& path, std::string_view content);

}  // namespace zelmar::settings
