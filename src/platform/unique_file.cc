/*
 * Creates files with unique random names through exclusive open, shortening the prefix to fit the
 * folder's name limit. OwnedFiles lists the files it created so they are unlinked later unless
 * Forget removes them from the list first. RandomTag supplies six fresh characters for each
 * attempt.
 */
#include "platform/unique_file.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>

#include "platform/run_error.h"
#include "platform/unique_fd.h"

namespace zelmar::platform {
namespace {

// Cuts `text` to at most `max` bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, std::size_t max) {
  if (text.size() <= max) return text;
  // Steps back while text[end] is a continuation byte (10xxxxxx), so the cut falls before a lead
  // byte. Example: "aé" is 61 C3 A9; with max 2, text[2] is A9, so end becomes 1 and "a" is
  // returned.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string RandomTag() {
  // One per thread: jobs on several threads create files at once.
  thread_local std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string tag(6, 'x');
  // sizeof counts the terminating null of kChars, hence the - 1.
  for (char& c : tag) c = kChars[generator() % (sizeof(kChars) - 1)];
  return tag;
}

}  // namespace

std::size_t FileNameMax(const std::string& folder) {
  // pathconf returns -1 when there is no limit or on error; NAME_MAX is used then.
  const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& suffix, mode_t mode) {
  // "." and the six random characters follow the prefix; at least one byte
  // of the prefix is kept.
  const std::size_t name_max = std::max<std::size_t>(FileNameMax(folder), suffix.size() + 8);
  // name_max is at least suffix + 8, so room is at least 1. Example: name_max 255 and suffix
  // ".tmp" give room 244; a prefix of at most 244 bytes, the dot, the six-character tag and the
  // suffix total at most 255 bytes.
  const std::size_t room = name_max - (suffix.size() + 7);
  const std::string stem = folder + CutUtf8(prefix, room) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = stem + RandomTag() + suffix;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      UniqueFd owned(fd);
      // The descriptor is not needed afterwards; Close throws when close reports an error, so the
      // path is returned only after a successful close.
      owned.Close();
      return path;
    }
    // EEXIST (name taken) and EINTR lead to another attempt with a new tag; after 100 attempts
    // EEXIST is thrown.
    if (errno != EEXIST && errno != EINTR) ThrowErrno(errno);
  }
  ThrowErrno(EEXIST);
}

std::string OwnedFiles::Create(const std::string& folder, const std::string& prefix,
                               const std::string& suffix, mode_t mode) {
  // Reserving before the file exists means the push_back afterwards needs no reallocation.
  paths_.reserve(paths_.size() + 1);
  std::string path = CreateUniqueFile(folder, prefix, suffix, mode);
  paths_.push_back(path);
  return path;
}

// Removes every listed entry equal to `path`; a path not in the list changes nothing.
void OwnedFiles::Forget(const std::string& path) { std::erase(paths_, path); }

void OwnedFiles::RemoveAll() {
  // unlink results are not checked; the list is cleared either way, so a later RemoveAll, such as
  // the destructor's, does nothing.
  for (const std::string& path : paths_) ::unlink(path.c_str());
  paths_.clear();
}

}  // namespace zelmar::platform
