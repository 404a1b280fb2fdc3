/*
 * Reads a file through one descriptor, and replaces a file by writing a uniquely named sibling,
 * flushing it and renaming it over the target. Descriptor closes its file on every exit path.
 * ReplaceWholeFile first resolves a symbolic link so the rename replaces the link's target and
 * leaves the link itself in place, then checks the target, writes the sibling, copies owner and
 * mode, and renames only when every step succeeded, removing the sibling otherwise.
 */
#include "settings/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/run_error.h"

namespace zelmar::settings {
namespace {

// Closes a descriptor on every exit path.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now; false when the close reported an error (a late write error).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write leaves the rest of content for the next pass.
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file a write to `path` really changes: a link's target, else the path.
std::optional<std::string> WriteTarget(const std::string& path) {
  struct stat link_info;
  // When lstat fails, as for a file not yet created, the path itself is the target.
  if (::lstat(path.c_str(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) return path;
  char resolved[PATH_MAX];
  // A link that names nothing makes realpath fail, and ReplaceWholeFile then changes nothing.
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

// Creates a new, empty file of a unique name in the folder of `target`.
// Returns its descriptor and sets `name`, or -1.
int CreateSibling(const std::string& target, mode_t mode, std::string& name) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // For target "/cfg/Settings.ini", process 42 and attempt 0, the name is
    // "/cfg/.Settings.ini.42.0.tmp".
    name = folder + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) +
           ".tmp";
    // O_EXCL never opens an existing file: EEXIST moves to the next number, and any other error is
    // returned as -1.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolderOf(const std::string& target) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  // O_NONBLOCK keeps open from waiting on a FIFO, which the fstat check then rejects as not a
  // regular file.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat info;
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string content;
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      platform::ThrowErrno(errno);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

bool PathExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

bool ReplaceWholeFile(const std::string& path, std::string_view content) {
  std::optional<std::string> target = WriteTarget(path);
  if (!target) return false;

  struct stat old_info;
  // The stat runs on the resolved target, so the mode and owner copied later are the real file's.
  bool existing = ::stat(target->c_str(), &old_info) == 0;
  if (existing && (!S_ISREG(old_info.st_mode) || ::access(target->c_str(), W_OK) != 0)) {
    return false;
  }
  // Only a missing file may be created; any other stat failure changes nothing.
  if (!existing && errno != ENOENT) return false;

  std::string new_name;
  // A replacement of an existing file is created readable by its owner alone until fchmod gives it
  // the old permission bits.
  Descriptor file(CreateSibling(*target, existing ? 0600 : 0666, new_name));
  if (file.get() < 0) return false;
  bool written = WriteAll(file.get(), content) && ::fsync(file.get()) == 0;
  if (written && existing) {
    // Best effort for the owner: only a privileged process may give the file away.
    [[maybe_unused]] int ignored = ::fchown(file.get(), old_info.st_uid, old_info.st_gid);
    written = ::fchmod(file.get(), old_info.st_mode & 07777) == 0;
  }
  // Close runs before written is tested, so the descriptor is always closed, and a close error
  // counts as a failed write.
  written = file.Close() && written;
  if (!written || ::rename(new_name.c_str(), target->c_str()) != 0) {
    ::unlink(new_name.c_str());
    return false;
  }
  // Flushing the folder makes the rename itself reach the disk.
  SyncFolderOf(*target);
  return true;
}

}  // namespace zelmar::settings
