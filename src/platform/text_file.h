// Line-wise text file access. Lines are byte strings; the writer ends each
// line with "\r\n", the reader removes the terminator.
//
// Each class owns its descriptor and closes it on destruction. Failures
// throw RunError mapped from errno.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"

namespace zelmar::platform {

// A file opened for text reading.
class TextReader {
 public:
  explicit TextReader(const std::string& path, std::size_t buffer_size = 256 * 1024);

  // Reads the next line into `line` without its terminator. A line ends at
  // "\r\n", and also at a lone "\r" or "\n" (files passed through other
  // tools). Returns false, leaving `line` empty, when the file is at its end.
  bool ReadLine(std::string& line);

  // As ReadLine, but appends the line to `text` and leaves what `text` held
  // before in place; returns false, `text` unchanged, at the end of the file.
  // The line's length is text.size() afterwards less before. The length
  // limit below applies to the appended line alone.
  bool AppendLine(std::string& text);

  // Keeps at most max_length + 1 bytes of a line in `line` (the rest of the
  // line is read and dropped), so a caller that knows how long a line can
  // be tells an overlong line by its size without holding it in memory.
  void set_max_line_length(std::size_t max_length) { max_line_ = max_length; }

  // True when no byte is left to read.
  bool EndOfFile();

  void Close() { fd_.Close(); }

 private:
  bool Fill();  // false at end of file
  // Offset in buffer_ of the first '\r' or '\n' at or after begin_, end_
  // when there is none in the buffered bytes.
  std::size_t FindTerminator();
  // Offset of the first `c` at or after begin_ (end_ when none); `known`
  // remembers how far the buffer was searched for it, so that each byte is
  // looked at once per character however long the lines are.
  std::size_t Find(char c, std::size_t& known);

  UniqueFd fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  // Search marks of Find: no '\r' in [begin_, cr_at_) and cr_at_ is end_
  // or holds a '\r'; likewise for '\n'.
  std::size_t cr_at_ = 0;
  std::size_t lf_at_ = 0;
  std::size_t max_line_ = static_cast<std::size_t>(-1) - 1;
};

// A file opened for text writing: created or truncated.
class TextWriter {
 public:
  explicit TextWriter(const std::string& path, std::size_t buffer_size = 256 * 1024);
  // Writes what is still buffered; errors are dropped here, so callers that
  // care call Close().
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Writes `line` followed by "\r\n".
  void WriteLine(std::string_view line);

  // Writes `lines` in order after what is buffered, each one a whole line
  // already followed by "\r\n" (what WriteLine would write for it). They go
  // to the file as they are, gathered into as few system calls as the
  // system allows, without being copied.
  void WriteLines(std::span<const std::string> lines);

  void Flush();
  void Close();

 private:
  void Append(std::string_view bytes);

  UniqueFd fd_;
  std::vector<char> buffer_;
  std::size_t len_ = 0;
};

}  // namespace zelmar::platform
