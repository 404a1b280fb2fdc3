#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/run_error.h"

namespace zelmar::platform {

TextReader::TextReader(const std::string& path, std::size_t buffer_size)
    : fd_(OpenFd(path, O_RDONLY)), buffer_(std::max<std::size_t>(buffer_size, 2)) {}

bool TextReader::Fill() {
  if (begin_ == end_) begin_ = end_ = cr_at_ = lf_at_ = 0;
  if (end_ == buffer_.size()) {
    // Keep the unread tail, move it to the front.
    cr_at_ = std::max(cr_at_, begin_) - begin_;
    lf_at_ = std::max(lf_at_, begin_) - begin_;
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t n = ReadSome(fd_.get(), buffer_.data() + end_, buffer_.size() - end_);
  end_ += n;
  return n > 0;
}

bool TextReader::EndOfFile() { return begin_ == end_ && !Fill(); }

std::size_t TextReader::Find(char c, std::size_t& known) {
  known = std::max(known, begin_);
  if (known < end_ && buffer_[known] == c) return known;
  const void* hit = std::memchr(buffer_.data() + known, c, end_ - known);
  known = hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - buffer_.data())
                         : end_;
  return known;
}

std::size_t TextReader::FindTerminator() {
  return std::min(Find('\r', cr_at_), Find('\n', lf_at_));
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  return AppendLine(line);
}

bool TextReader::AppendLine(std::string& text) {
  if (EndOfFile()) return false;
  std::size_t kept = 0;  // bytes of this line appended so far
  for (;;) {
    const std::size_t stop = FindTerminator();
    const std::size_t take = std::min(max_line_ + 1 - kept, stop - begin_);
    text.append(buffer_.data() + begin_, take);
    kept += take;
    begin_ = stop;
    if (stop != end_) {
      const char terminator = buffer_[begin_++];
      if (terminator == '\r' && (begin_ < end_ || Fill()) && buffer_[begin_] == '\n') ++begin_;
      return true;
    }
    if (!Fill()) return true;  // last line without a terminator
  }
}

namespace {

// Opens `path` for writing from its start, created when missing. An existing
// empty file (the usual case: a private file made just before) is not
// truncated: on some file systems a truncation to zero marks the file as
// "replaced", and closing it then forces the whole content out to disk at
// once, which stalls the end of a large write.
UniqueFd OpenForRewrite(const std::string& path) {
  UniqueFd fd = OpenFd(path, O_WRONLY | O_CREAT);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) ThrowErrno(errno);
  if (status.st_size != 0 && ::ftruncate(fd.get(), 0) != 0) ThrowErrno(errno);
  return fd;
}

}  // namespace

TextWriter::TextWriter(const std::string& path, std::size_t buffer_size)
    : fd_(OpenForRewrite(path)), buffer_(std::max<std::size_t>(buffer_size, 2)) {}

TextWriter::~TextWriter() {
  try {
    Flush();
  } catch (...) {
  }
}

void TextWriter::Append(std::string_view bytes) {
  if (len_ + bytes.size() > buffer_.size()) {
    Flush();
    if (bytes.size() >= buffer_.size()) {
      WriteFull(fd_.get(), bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + len_, bytes.data(), bytes.size());
  len_ += bytes.size();
}

void TextWriter::WriteLine(std::string_view line) {
  Append(line);
  Append("\r\n");
}

void TextWriter::WriteLines(std::span<const std::string> lines) {
  Flush();
  WriteGatheredFull(fd_.get(), lines, kAtFilePosition);
}

void TextWriter::Flush() {
  if (len_ == 0 || !fd_.valid()) return;
  const std::size_t len = len_;
  len_ = 0;
  WriteFull(fd_.get(), buffer_.data(), len);
}

void TextWriter::Close() {
  Flush();
  fd_.Close();
}

}  // namespace zelmar::platform
