#include "platform/text_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/run_error.h"

namespace zelmar::platform {
namespace {

// writev(2) of all of `pieces`, resumed after a short write or a signal.
// The pieces' starts and sizes are used up on the way.
void WriteGathered(int fd, std::vector<iovec>& pieces) {
  iovec* next = pieces.data();
  int left = static_cast<int>(pieces.size());
  while (left > 0) {
    const ssize_t n = ::writev(fd, next, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    auto written = static_cast<std::size_t>(n);
    while (left > 0 && written >= next->iov_len) {
      written -= next->iov_len;
      ++next;
      --left;
    }
    if (left > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + written;
      next->iov_len -= written;
    }
  }
}

}  // namespace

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

TextWriter::TextWriter(const std::string& path, std::size_t buffer_size)
    : fd_(OpenFd(path, O_WRONLY | O_CREAT | O_TRUNC)),
      buffer_(std::max<std::size_t>(buffer_size, 2)) {}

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
  std::vector<iovec> pieces;
  pieces.reserve(std::min<std::size_t>(lines.size(), IOV_MAX));
  while (!lines.empty()) {
    pieces.clear();
    for (const std::string& line : lines.first(std::min<std::size_t>(lines.size(), IOV_MAX))) {
      if (!line.empty()) pieces.push_back({const_cast<char*>(line.data()), line.size()});
    }
    lines = lines.subspan(std::min<std::size_t>(lines.size(), IOV_MAX));
    WriteGathered(fd_.get(), pieces);
  }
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
