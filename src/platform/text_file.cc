#include "platform/text_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>

namespace zelmar::platform {

TextReader::TextReader(const std::string& path, std::size_t buffer_size)
    : fd_(OpenFd(path, O_RDONLY)), buffer_(std::max<std::size_t>(buffer_size, 2)) {}

bool TextReader::Fill() {
  if (begin_ == end_) begin_ = end_ = 0;
  if (end_ == buffer_.size()) {
    // Keep the unread tail, move it to the front.
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t n = ReadSome(fd_.get(), buffer_.data() + end_, buffer_.size() - end_);
  end_ += n;
  return n > 0;
}

bool TextReader::EndOfFile() { return begin_ == end_ && !Fill(); }

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (EndOfFile()) return false;
  for (;;) {
    const char* first = buffer_.data() + begin_;
    const char* last = buffer_.data() + end_;
    const char* stop = std::find_if(first, last, [](char c) { return c == '\r' || c == '\n'; });
    const std::size_t room = max_line_ + 1 - std::min(line.size(), max_line_ + 1);
    line.append(first, first + std::min(room, static_cast<std::size_t>(stop - first)));
    begin_ += static_cast<std::size_t>(stop - first);
    if (stop != last) {
      const char terminator = *stop;
      ++begin_;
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
