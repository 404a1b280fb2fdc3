// An owned POSIX file descriptor and the few system calls the file classes
// share. Every failure throws RunError mapped from errno.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zelmar::platform {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release();
  // Closes the descriptor, ignoring errors (for clean-up paths).
  void Reset();
  // Closes the descriptor; throws when close reports an error (a write that
  // the system could not complete surfaces here).
  void Close();

 private:
  int fd_ = -1;
};

// open(2) with O_CLOEXEC added; throws on failure.
UniqueFd OpenFd(const std::string& path, int flags, mode_t mode = 0666);

// pread/pwrite at a 0-based offset, retried until done or end of file.
// PreadFull returns the number of bytes read (short only at end of file).
std::size_t PreadFull(int fd, char* data, std::size_t size, std::int64_t offset);
void PwriteFull(int fd, const char* data, std::size_t size, std::int64_t offset);
// read/write retried likewise; ReadSome returns 0 only at end of file.
std::size_t ReadSome(int fd, char* data, std::size_t size);
void WriteFull(int fd, const char* data, std::size_t size);
// Writes `pieces` one after another, as one write of their concatenation
// would, with writev/pwritev (at the 0-based `offset`, or at the file's
// position when it is kAtFilePosition), resumed after a short write or a
// signal. Takes any number of pieces; none is copied.
inline constexpr std::int64_t kAtFilePosition = -1;
void WriteGatheredFull(int fd, std::span<const std::string> pieces, std::int64_t offset);

// Length in bytes of an open file.
std::int64_t FdLength(int fd);

}  // namespace zelmar::platform
