/*
 * Lists the mount points the chooser offers as drives, tests whether a folder can be opened, and
 * finds which listed drive holds a given path.
 */
#include "windows/drive_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace zelmar::windows {

std::vector<std::string> MountedDrives() {
  std::vector<std::string> drives;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    const std::string root = volume.rootPath().toStdString();
    if (root == "/" || !QFileInfo(volume.rootPath()).isDir()) continue;
    drives.push_back(root);
  }
  std::sort(drives.begin(), drives.end());
  drives.erase(std::unique(drives.begin(), drives.end()), drives.end());
  // "/" is left out of the sorted, de-duplicated mounts and put first, so the list is never empty.
  drives.insert(drives.begin(), "/");
  return drives;
}

bool FolderAvailable(const std::string& path) {
  if (path.empty()) return false;
  const QFileInfo info(QString::fromStdString(path));
  // A folder needs read and execute permission to be listed and entered.
  return info.isDir() && info.isReadable() && info.isExecutable();
}

std::string DriveOf(const std::vector<std::string>& drives, const std::string& path) {
  std::string best = "/";
  for (const std::string& drive : drives) {
    const bool holds = path == drive || (path.starts_with(drive) &&
                                         (drive.ends_with('/') || path[drive.size()] == '/'));
    if (holds && drive.size() > best.size()) best = drive;
  }
  return best;
}

}  // namespace zelmar::windows
