#include "platform/no_replace_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/run_error.h"
#include "platform/unique_fd.h"

namespace zelmar::platform {
namespace {

// Claims `to` with an exclusively created empty file, then renames `from`
// over the claim, which is ours alone.
RenameOutcome ClaimThenRename(const std::string& from, const std::string& to) {
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return RenameOutcome::kTaken;
    ThrowErrno(errno);
  }
  UniqueFd(fd).Close();
  if (::rename(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    ThrowErrno(error);
  }
  return RenameOutcome::kRenamed;
}

}  // namespace

RenameOutcome RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return RenameOutcome::kRenamed;
  }
  switch (errno) {
    case EEXIST:
      return RenameOutcome::kTaken;
    case EXDEV:
      return RenameOutcome::kOtherFileSystem;
    case EINVAL:  // the file system does not offer the flag
    case ENOSYS:  // nor the kernel the call
      return LinkThenUnlink(from, to);
    default:
      ThrowErrno(errno);
  }
}

RenameOutcome LinkThenUnlink(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    // Delivered: a failing removal leaves only a second name of the file.
    ::unlink(from.c_str());
    return RenameOutcome::kRenamed;
  }
  switch (errno) {
    case EEXIST:
      return RenameOutcome::kTaken;
    case EXDEV:
      return RenameOutcome::kOtherFileSystem;
    case EPERM:  // no hard links here (FAT, for one)
    case EOPNOTSUPP:
    case EMLINK:
      return ClaimThenRename(from, to);
    default:
      ThrowErrno(errno);
  }
}

}  // namespace zelmar::platform
