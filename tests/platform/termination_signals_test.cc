// The termination signals in-process: the flag and the self-pipe. A test
// program of its own, since it puts handlers on the process's signals.
#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace zelmar::platform {
namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

class TerminationSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TerminationSignals::Install();
    TerminationSignals::Reset();
  }
  void TearDown() override { TerminationSignals::Reset(); }
};

TEST_F(TerminationSignalsTest, EachSignalSetsTheFlagAndMakesThePipeReadable) {
  ASSERT_GE(TerminationSignals::ReadFd(), 0);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    TerminationSignals::Reset();
    EXPECT_FALSE(TerminationSignals::Requested());
    EXPECT_FALSE(Readable(TerminationSignals::ReadFd()));
    errno = EDOM;
    ASSERT_EQ(std::raise(number), 0);
    // The handler keeps errno as it found it.
    EXPECT_EQ(errno, EDOM);
    EXPECT_TRUE(TerminationSignals::Requested());
    EXPECT_EQ(TerminationSignals::Signal(), number);
    EXPECT_TRUE(Readable(TerminationSignals::ReadFd()));
  }
}

TEST_F(TerminationSignalsTest, TheFirstSignalIsKeptAndDrainingKeepsTheRequest) {
  std::raise(SIGHUP);
  std::raise(SIGTERM);
  EXPECT_EQ(TerminationSignals::Signal(), SIGHUP);
  TerminationSignals::Drain();
  EXPECT_FALSE(Readable(TerminationSignals::ReadFd()));
  EXPECT_TRUE(TerminationSignals::Requested());
  // A second Install changes nothing.
  const int fd = TerminationSignals::ReadFd();
  TerminationSignals::Install();
  EXPECT_EQ(TerminationSignals::ReadFd(), fd);
  EXPECT_EQ(TerminationSignals::Signal(), SIGHUP);
}

TEST_F(TerminationSignalsTest, AFullPipeNeverBlocksTheHandler) {
  // Far more signals than a pipe holds bytes (64 KiB): each handler returns.
  for (int i = 0; i < 70000; ++i) std::raise(SIGTERM);
  EXPECT_TRUE(Readable(TerminationSignals::ReadFd()));
  TerminationSignals::Drain();
  EXPECT_FALSE(Readable(TerminationSignals::ReadFd()));
}

TEST_F(TerminationSignalsTest, ABlockingReadEndsWithEintr) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pthread_t reader = ::pthread_self();
  std::atomic<bool> returned{false};
  std::thread sender([&] {
    // Sent again and again: one of them finds the read below waiting. Were
    // the read restarted, a byte ends it after a while and the test fails
    // instead of hanging.
    for (int i = 0; !returned; ++i) {
      if (i == 300) (void)!::write(fds[1], "x", 1);
      ::pthread_kill(reader, SIGTERM);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  char c = 0;
  const ssize_t n = ::read(fds[0], &c, 1);
  const int error = errno;
  returned = true;
  sender.join();
  EXPECT_EQ(n, -1);
  EXPECT_EQ(error, EINTR);
  EXPECT_TRUE(TerminationSignals::Requested());
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace zelmar::platform
