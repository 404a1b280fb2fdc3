#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/no_replace_rename.h"
#include "platform/run_error.h"
#include "platform/unique_fd.h"
#include "platform/unique_file.h"

namespace zelmar::platform {
namespace {

// The process's umask, read without changing it: setting it to learn it
// would let a file another thread creates meanwhile get the wrong mode, and
// two threads doing so at once could leave it at 0 for good.
mode_t CurrentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned int mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

mode_t NewFileMode() { return 0666 & ~CurrentUmask(); }

bool StatMode(const std::string& path, mode_t& mode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  mode = st.st_mode;
  return true;
}

void CopyContent(int from, int to) {
  // In the kernel when it can; plain reads and writes otherwise.
  for (;;) {
    const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (n == 0) return;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        ThrowErrno(errno);
      }
      break;
    }
  }
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const std::size_t n = ReadSome(from, buffer.data(), buffer.size());
    if (n == 0) return;
    WriteFull(to, buffer.data(), n);
  }
}

// Fails like the file-system object when an existing destination file is
// read-only. Returns whether a regular file is replaced, and its mode.
bool CheckReplaceable(const std::string& destination, mode_t& existing) {
  if (!StatMode(destination, existing) || !S_ISREG(existing)) return false;
  if (::access(destination.c_str(), W_OK) != 0) ThrowErrno(errno);
  return true;
}

// Copies `from` into a new hidden file beside `destination`, listed in
// `partial`, with permission bits `mode` when `set_mode`; returns its path.
std::string CopyBeside(int from, const std::string& destination, OwnedFiles& partial, bool set_mode,
                       mode_t mode) {
  const std::size_t slash = destination.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : destination.substr(0, slash + 1);
  const std::string name = destination.substr(folder.size());
  const std::string part = partial.Create(folder, "." + name, ".part", 0666);
  UniqueFd to = OpenFd(part, O_WRONLY | O_TRUNC);
  CopyContent(from, to.get());
  if (set_mode && ::fchmod(to.get(), mode) != 0) ThrowErrno(errno);
  to.Close();
  return part;
}

}  // namespace

bool PosixFileSystem::FileExists(const std::string& path) {
  mode_t mode = 0;
  return StatMode(path, mode) && S_ISREG(mode);
}

bool PosixFileSystem::FolderExists(const std::string& path) {
  mode_t mode = 0;
  return StatMode(path, mode) && S_ISDIR(mode);
}

void PosixFileSystem::CreateTextFile(const std::string& path) {
  OpenFd(path, O_WRONLY | O_CREAT | O_TRUNC).Close();
}

void PosixFileSystem::CopyFile(const std::string& source, const std::string& destination) {
  UniqueFd from = OpenFd(source, O_RDONLY);
  mode_t existing = 0;
  const bool replaces = CheckReplaceable(destination, existing);
  OwnedFiles partial;
  const std::string part = CopyBeside(from.get(), destination, partial, replaces, existing & 07777);
  if (::rename(part.c_str(), destination.c_str()) != 0) ThrowErrno(errno);
  partial.Forget(part);
}

void PosixFileSystem::MoveFile(const std::string& source, const std::string& destination) {
  mode_t existing = 0;
  const mode_t mode = CheckReplaceable(destination, existing) ? existing & 07777 : NewFileMode();
  if (::chmod(source.c_str(), mode) != 0) ThrowErrno(errno);
  if (::rename(source.c_str(), destination.c_str()) == 0) return;
  if (errno != EXDEV) ThrowErrno(errno);
  CopyFile(source, destination);
  DeleteFile(source);
}

bool PosixFileSystem::MoveFileNoReplace(const std::string& source, const std::string& destination) {
  mode_t private_mode = 0;
  if (!StatMode(source, private_mode)) ThrowErrno(errno);
  if (::chmod(source.c_str(), NewFileMode()) != 0) ThrowErrno(errno);
  switch (RenameNoReplace(source, destination)) {
    case RenameOutcome::kRenamed:
      return true;
    case RenameOutcome::kTaken:
      // Private again until it finds a name of its own.
      ::chmod(source.c_str(), private_mode & 07777);
      return false;
    case RenameOutcome::kOtherFileSystem:
      break;
  }
  // Copied instead: the copy beside the destination gets ordinary
  // permissions as it is made, and the source stays private meanwhile and
  // after a failure, while it waits for another name.
  ::chmod(source.c_str(), private_mode & 07777);
  OwnedFiles partial;
  {
    UniqueFd from = OpenFd(source, O_RDONLY);
    const std::string part = CopyBeside(from.get(), destination, partial, false, 0);
    if (RenameNoReplace(part, destination) != RenameOutcome::kRenamed) return false;
    partial.Forget(part);
  }
  DeleteFile(source);
  return true;
}

void PosixFileSystem::DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) ThrowErrno(errno);
}

}  // namespace zelmar::platform
