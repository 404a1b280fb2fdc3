// Binary file access at 1-based byte positions, buffered so that a job that
// reads or writes small pieces at sequential positions makes few system
// calls.
//
// Each class owns its descriptor and closes it on destruction. Failures
// throw RunError mapped from errno.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"

namespace zelmar::platform {

// Length in bytes of the named file (53 "Файл не найден" when missing).
std::int64_t FileLength(const std::string& path);

// A file opened for binary reading.
class BinaryReader {
 public:
  // Opens an existing file; `buffer_size` is the read-ahead block. With 0
  // there is none: every read is one system call straight into `out`, for
  // callers that read large blocks of their own.
  explicit BinaryReader(const std::string& path, std::size_t buffer_size = 256 * 1024);

  // Reads up to out.size() bytes starting at 1-based position `pos` into the
  // front of `out`; returns how many were read (fewer at the end of the
  // file, 0 past it). Reads at increasing positions are served from the
  // read-ahead block.
  std::size_t Read(std::int64_t pos, std::span<char> out);

  // The file's current length.
  std::int64_t Length() const;

  void Close() { fd_.Close(); }

 private:
  UniqueFd fd_;
  std::vector<char> buffer_;
  std::int64_t buffer_offset_ = 0;  // 0-based file offset of buffer_[0]
  std::size_t buffer_len_ = 0;      // valid bytes in buffer_
};

// A file opened for binary writing: created when missing, never truncated.
class BinaryWriter {
 public:
  // `buffer_size` is the block in which writes are gathered; with 0 every
  // write is one system call straight from `bytes`.
  explicit BinaryWriter(const std::string& path, std::size_t buffer_size = 256 * 1024);
  // Writes what is still buffered; errors are dropped here, so callers that
  // care call Close().
  ~BinaryWriter();
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;

  // Writes `bytes` at 1-based position `pos`. Writing past the end extends
  // the file (a gap reads as zero bytes). Writes that continue the previous
  // one are gathered in the buffer.
  void Write(std::int64_t pos, std::string_view bytes);

  // Writes `pieces` one after another from 1-based position `pos`, as Write
  // of their concatenation would, after what is buffered: in as few system
  // calls as the system allows, without copying them.
  void WriteGathered(std::int64_t pos, std::span<const std::string> pieces);

  // Writes out the buffer.
  void Flush();
  // Flushes and closes; throws on any failure.
  void Close();

 private:
  UniqueFd fd_;
  std::vector<char> buffer_;
  std::int64_t buffer_offset_ = 0;
  std::size_t buffer_len_ = 0;
};

}  // namespace zelmar::platform
