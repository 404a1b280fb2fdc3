// The drives the chooser offers: on this system, the mounted file systems.
#pragma once

#include <string>
#include <vector>

namespace zelmar::windows {

// The mount points of the mounted, ready file systems that are folders (the
// platform's pseudo file systems and single-file bind mounts left out): the
// root "/" first, the others sorted by path. Never empty: "/" is always there.
std::vector<std::string> MountedDrives();

// Whether `path` names an existing folder that can be listed now.
bool FolderAvailable(const std::string& path);

// The entry of `drives` that holds `path`: the longest mount point that is
// `path` itself or one of its parent folders; "/" when none is.
std::string DriveOf(const std::vector<std::string>& drives, const std::string& path);

}  // namespace zelmar::windows
