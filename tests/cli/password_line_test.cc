/*
 * Tests ReadFirstLine on real descriptors: each Pipe holds fixed bytes with its write end already
 * closed, so reads reach the end after them, and what ReadFirstLine leaves unread shows how far it
 * read. Cases cover line ends, lines at and past kMaxPasswordLine, an endless source, a folder and
 * unreadable descriptors.
 */
#include "cli/password_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/testing/temp_dir.h"

namespace zelmar::cli {
namespace {

// A pipe holding `content`, its write end closed: reads see the end after it.
class Pipe {
 public:
  // All of `content` is written before any read, so it must fit in the pipe's buffer or this write
  // would block.
  explicit Pipe(const std::string& content) {
    EXPECT_EQ(::pipe(fds_), 0);
    EXPECT_EQ(::write(fds_[1], content.data(), content.size()),
              static_cast<ssize_t>(content.size()));
    ::close(fds_[1]);
  }
  ~Pipe() { ::close(fds_[0]); }
  int fd() const { return fds_[0]; }
  // Reads byte by byte until read returns 0 at the end, giving what ReadFirstLine left behind.
  std::string Rest() const {
    std::string rest;
    char c = 0;
    while (::read(fds_[0], &c, 1) == 1) rest += c;
    return rest;
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(PasswordLineTest, TheFirstLineWithoutItsEndAndNothingMore) {
  const struct {
    std::string content;
    std::string line;
    std::string rest;
  } cases[] = {
      {"пароль\nsecond\n", "пароль", "second\n"},
      {"pw\r\nrest", "pw", "rest"},
      {"no line end", "no line end", ""},
      {"", "", ""},
      {"\n\n", "", "\n"},
      {"a\rb\n", "a\rb", ""},  // only a trailing "\r" is a line end
      {std::string(kMaxPasswordLine, 'x') + "\r\nz", std::string(kMaxPasswordLine, 'x'), "z"},
  };
  for (const auto& c : cases) {
    Pipe pipe(c.content);
    const FirstLine first = ReadFirstLine(pipe.fd());
    EXPECT_EQ(first.status, LineStatus::kOk) << c.content.substr(0, 20);
    EXPECT_EQ(first.line, c.line);
    // The rest starts right after the line end, so ReadFirstLine never reads ahead: "pw\r\nrest"
    // leaves exactly "rest".
    EXPECT_EQ(pipe.Rest(), c.rest);
  }
}

TEST(PasswordLineTest, ALongerLineIsRefusedAfterABoundedRead) {
  // Each content passes the bound before any line end; in K bytes plus "\r\r\n" the first "\r" is
  // not followed by "\n", so it counts as content.
  for (const std::string& content :
       {std::string(kMaxPasswordLine + 1, 'x'), std::string(kMaxPasswordLine + 1, 'x') + "\n",
        std::string(kMaxPasswordLine, 'x') + "\r\r\n", std::string(3 * kMaxPasswordLine, 'y')}) {
    Pipe pipe(content);
    const FirstLine first = ReadFirstLine(pipe.fd());
    EXPECT_EQ(first.status, LineStatus::kTooLong) << content.size();
    EXPECT_EQ(first.line, "");
    // At most the bound, a "\r" and the byte that proves the line too long.
    EXPECT_GE(pipe.Rest().size() + kMaxPasswordLine + 2, content.size()) << content.size();
  }
  // An endless source ends the read too.
  const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zero, 0);
  // /dev/zero never gives a "\n" or an end, so only the bound stops this read.
  EXPECT_EQ(ReadFirstLine(zero).status, LineStatus::kTooLong);
  ::close(zero);
}

TEST(PasswordLineTest, FoldersAndBadDescriptorsAreNotRead) {
  testing::TempDir dir;
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  EXPECT_EQ(ReadFirstLine(folder).status, LineStatus::kFolder);
  ::close(folder);

  // `folder` was closed just above, so read fails with EBADF, carried in `error`.
  const FirstLine closed = ReadFirstLine(folder);
  EXPECT_EQ(closed.status, LineStatus::kReadError);
  EXPECT_EQ(closed.error, EBADF);

  // Open for writing only: the read itself fails.
  const int write_only = ::open((dir / "w").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(write_only, 0);
  const FirstLine unreadable = ReadFirstLine(write_only);
  EXPECT_EQ(unreadable.status, LineStatus::kReadError);
  EXPECT_EQ(unreadable.error, EBADF);
  ::close(write_only);
}

}  // namespace
}  // namespace zelmar::cli
