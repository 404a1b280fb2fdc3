/*
 * Owns a POSIX descriptor and provides the read and write loops the file classes share. UniqueFd
 * passes ownership through Release, so at most one object closes a given descriptor; Reset closes
 * quietly for destructors, Close reports errors. The I/O helpers retry on EINTR, resume after
 * partial transfers and throw RunError through ThrowErrno on other failures.
 */
#include "platform/unique_fd.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/run_error.h"

namespace zelmar::platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this check a self-move would close the descriptor it is about to keep.
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::Reset() {
  if (fd_ >= 0) ::close(Release());
}

void UniqueFd::Close() {
  if (fd_ < 0) return;
  // Release runs before close, so a throwing Close leaves the object empty and the destructor does
  // not close the number again; EINTR is not reported.
  if (::close(Release()) != 0 && errno != EINTR) ThrowErrno(errno);
}

UniqueFd OpenFd(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    // O_CLOEXEC is always added, so the descriptor is closed in programs started by exec; `mode`
    // matters only with O_CREAT.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowErrno(errno);
  return UniqueFd(fd);
}

std::size_t PreadFull(int fd, char* data, std::size_t size, std::int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    // Zero means end of file: the loop stops and returns the short count.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void PwriteFull(int fd, const char* data, std::size_t size, std::int64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void WriteGatheredFull(int fd, std::span<const std::string> strings, std::int64_t offset) {
  std::vector<iovec> entries;
  entries.reserve(strings.size());
  for (const std::string& piece : strings) {
    // iovec has a non-const base pointer, but writev and pwritev only read through it.
    entries.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  // The entries are used up as the writes go.
  std::span<iovec> pieces(entries);
  while (!pieces.empty()) {
    // At most IOV_MAX entries go into one call; the rest follow in later rounds.
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size(), IOV_MAX));
    const ssize_t n = offset == kAtFilePosition
                          ? ::writev(fd, pieces.data(), count)
                          : ::pwritev(fd, pieces.data(), count, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (offset != kAtFilePosition) offset += n;
    auto written = static_cast<std::size_t>(n);
    // Drops entries written in full, empty ones included, then shortens the first partly written
    // entry. Example: pieces of 3 and 5 bytes with n = 4: the first is dropped, leaving written =
    // 1, and the second then starts one byte in with 4 bytes left.
    while (!pieces.empty() && written >= pieces.front().iov_len) {
      written -= pieces.front().iov_len;
      pieces = pieces.subspan(1);
    }
    if (written > 0) {
      pieces.front().iov_base = static_cast<char*>(pieces.front().iov_base) + written;
      pieces.front().iov_len -= written;
    }
  }
}

std::size_t ReadSome(int fd, char* data, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, data, size);
    // The first read that does not fail is returned, even a short one; 0 comes only at end of file
    // or when size is 0.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) ThrowErrno(errno);
  }
}

void WriteFull(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

std::int64_t FdLength(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) ThrowErrno(errno);
  return static_cast<std::int64_t>(st.st_size);
}

}  // namespace zelmar::platform
