// The first line of a password source (a file or an inherited descriptor),
// read with a bound so that an endless or huge source such as /dev/zero
// costs a few kilobytes, not the machine's memory.
#pragma once

#include <cstddef>
#include <string>

namespace zelmar::cli {

// The longest first line taken as a password, in bytes (a trailing "\r" not
// counted). Keys use 32 bytes; the bound only keeps garbage out.
inline constexpr std::size_t kMaxPasswordLine = 4096;

enum class LineStatus {
  kOk,           // `line` holds the first line
  kTooLong,      // the first line is longer than the bound
  kFolder,       // the descriptor is a folder
  kReadError,    // `error` holds the errno value
  kInterrupted,  // a signal cut the read short (Ctrl+C)
};

struct FirstLine {
  LineStatus status = LineStatus::kOk;
  std::string line;  // without "\n" and a "\r" before it; "" unless kOk
  int error = 0;
};

// Reads `fd` from its current position up to the first "\n" or the end of
// input, one byte at a time so that nothing after the line is consumed (a
// pipe shared with other readers keeps its rest). Reads at most
// max_length + 2 bytes. Does not close `fd`.
FirstLine ReadFirstLine(int fd, std::size_t max_length = kMaxPasswordLine);

}  // namespace zelmar::cli
