/*
 * Implements the buffered readers and writers over an owned descriptor, turning each 1-based
 * position into a 0-based offset. The reader keeps one read-ahead window (buffer_offset_,
 * buffer_len_): a request that lies wholly inside it is copied out, and any other request either
 * reads straight into the caller's span or refills the window. The writer gathers writes that fall
 * inside or right after its pending range. It flushes that range before any write that does not
 * join, before a gathered write, on Close and on destruction.
 */
#include "platform/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/run_error.h"

namespace zelmar::platform {

std::int64_t FileLength(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) ThrowErrno(errno);
  return static_cast<std::int64_t>(st.st_size);
}

BinaryReader::BinaryReader(const std::string& path, std::size_t buffer_size)
    : fd_(OpenFd(path, O_RDONLY)), buffer_(buffer_size) {}

std::size_t BinaryReader::Read(std::int64_t pos, std::span<char> out) {
  if (pos < 1) throw RunError(ErrorNumber::kBadFileNameOrNumber);
  if (out.empty()) return 0;
  const std::int64_t offset = pos - 1;
  const std::int64_t buffer_end = buffer_offset_ + static_cast<std::int64_t>(buffer_len_);
  // Example: window at offset 0 holding 262144 bytes; pos 1001 for 100 bytes gives offset 1000,
  // and 1100 fits, so it is a plain copy.
  if (offset >= buffer_offset_ && offset + static_cast<std::int64_t>(out.size()) <= buffer_end) {
    std::memcpy(out.data(), buffer_.data() + (offset - buffer_offset_), out.size());
    return out.size();
  }
  // A request of at least the block size bypasses the window, which keeps its old bytes; with
  // buffer_size 0 every non-empty read takes this path.
  if (out.size() >= buffer_.size()) return PreadFull(fd_.get(), out.data(), out.size(), offset);
  buffer_offset_ = offset;
  buffer_len_ = PreadFull(fd_.get(), buffer_.data(), buffer_.size(), offset);
  // Near the end of the file the refill comes back short, so only what arrived is copied.
  const std::size_t n = std::min(out.size(), buffer_len_);
  std::memcpy(out.data(), buffer_.data(), n);
  return n;
}

std::int64_t BinaryReader::Length() const { return FdLength(fd_.get()); }

BinaryWriter::BinaryWriter(const std::string& path, std::size_t buffer_size)
    : fd_(OpenFd(path, O_WRONLY | O_CREAT)), buffer_(buffer_size) {}

BinaryWriter::~BinaryWriter() {
  try {
    Flush();
  } catch (...) {
  }
}

void BinaryWriter::Write(std::int64_t pos, std::string_view bytes) {
  if (pos < 1) throw RunError(ErrorNumber::kBadFileNameOrNumber);
  const std::int64_t offset = pos - 1;
  const std::int64_t size = static_cast<std::int64_t>(bytes.size());
  const std::int64_t capacity = static_cast<std::int64_t>(buffer_.size());
  // Inside or right after the buffered range, and still fitting: gather.
  const bool joins = offset >= buffer_offset_ &&
                     offset <= buffer_offset_ + static_cast<std::int64_t>(buffer_len_) &&
                     offset + size <= buffer_offset_ + capacity;
  // An empty buffer takes only a write smaller than its capacity. Example: 100 bytes pending at
  // offset 0, then 50 bytes at pos 101, give a pending length of 150.
  if (joins && (buffer_len_ > 0 || size < capacity)) {
    std::memcpy(buffer_.data() + (offset - buffer_offset_), bytes.data(), bytes.size());
    buffer_len_ = std::max(buffer_len_, static_cast<std::size_t>(offset + size - buffer_offset_));
    return;
  }
  Flush();
  if (size >= capacity) {
    PwriteFull(fd_.get(), bytes.data(), bytes.size(), offset);
    return;
  }
  buffer_offset_ = offset;
  std::memcpy(buffer_.data(), bytes.data(), bytes.size());
  buffer_len_ = bytes.size();
}

void BinaryWriter::WriteGathered(std::int64_t pos, std::span<const std::string> pieces) {
  if (pos < 1) throw RunError(ErrorNumber::kBadFileNameOrNumber);
  Flush();
  WriteGatheredFull(fd_.get(), pieces, pos - 1);
}

void BinaryWriter::Flush() {
  if (buffer_len_ == 0 || !fd_.valid()) return;
  const std::size_t len = buffer_len_;
  // Cleared before writing, so a write that throws is not retried by a later Flush or the
  // destructor.
  buffer_len_ = 0;
  PwriteFull(fd_.get(), buffer_.data(), len, buffer_offset_);
  // The next sequential write then starts exactly at buffer_offset_ and joins the empty buffer.
  buffer_offset_ += static_cast<std::int64_t>(len);
}

void BinaryWriter::Close() {
  Flush();
  fd_.Close();
}

}  // namespace zelmar::platform
