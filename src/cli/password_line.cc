/*
 * ReadFirstLine reads the first line of a descriptor byte by byte. It reports a folder, a read
 * error, an interruption or a line longer than the bound instead of a line.
 */
#include "cli/password_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zelmar::cli {

FirstLine ReadFirstLine(int fd, std::size_t max_length) {
  FirstLine result;
  struct stat info {};
  // fstat comes first so a folder is reported as such rather than as a failed read.
  if (::fstat(fd, &info) != 0) {
    result.status = LineStatus::kReadError;
    result.error = errno;
    return result;
  }
  if (S_ISDIR(info.st_mode)) {
    result.status = LineStatus::kFolder;
    return result;
  }
  std::string line;
  // Room for the longest line and its "\r"; one byte more proves it too long.
  const std::size_t limit = max_length + 1;
  char c = 0;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    // The newline is consumed but never stored.
    if (n == 0 || (n == 1 && c == '\n')) break;
    if (n < 0) {
      // EINTR is not retried, because an interruption here is the cancel.
      result.status = errno == EINTR ? LineStatus::kInterrupted : LineStatus::kReadError;
      result.error = errno;
      return result;
    }
    // With max_length 4096, `limit` is 4097, which holds 4096 bytes plus a "\r". A 4098th byte
    // ends the read as kTooLong.
    if (line.size() == limit) {
      result.status = LineStatus::kTooLong;
      return result;
    }
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A 4097-byte line with no "\r" to strip is still too long.
  if (line.size() > max_length) {
    result.status = LineStatus::kTooLong;
    return result;
  }
  result.line = std::move(line);
  return result;
}

}  // namespace zelmar::cli
