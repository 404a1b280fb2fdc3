// SIGTERM and SIGHUP stop zelmar-cli's job as Ctrl+C does: in-process, the
// signal raised at a chosen yield of a real job whose cancel flag is the
// driver's own; and the built program, signalled while its work is under
// way. A program of its own, since it puts handlers on the process's
// signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cli/console.h"
#include "engine/process.h"
#include "engine/processing_state.h"
#include "platform/posix_file_system.h"
#include "platform/termination_signals.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/fake_pump.h"
#include "platform/testing/temp_dir.h"

namespace zelmar::cli {
namespace {

using platform::TerminationSignals;
using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;
using Strings = std::vector<std::string>;

constexpr char kCancelled[] = "Отменено пользователем.";

// Indicators that keep nothing: the job's steps do not matter here.
class SilentIndicators : public engine::IndicatorOps {
 public:
  void ProgressStep(engine::Bar, double, double) override {}
  void StageEnd(engine::Bar) override {}
  void StageMark() override {}
  void HideTime() override {}
  void ClearTime() override {}
};

class TerminationJobTest : public ::testing::Test {
 protected:
  TerminationJobTest() {
    env_.vars["TEMP"] = temp_;
    InterruptCancel::Install();
    TerminationSignals::Reset();
  }
  ~TerminationJobTest() override { TerminationSignals::Reset(); }

  // One job with the driver's cancel flag, no signal received before it;
  // `on_yield` runs at every yield.
  std::string RunJob(std::int16_t type_work, std::int16_t method, const std::string& source,
                     const std::string& dest, std::function<void(long)> on_yield = nullptr) {
    TerminationSignals::Reset();
    state_.fail_count = 0;
    pump_.on_yield = std::move(on_yield);
    pump_.yields = 0;
    dialogs_.shown.clear();
    engine::ProcessContext context{platform_, state_, indicators_};
    return engine::Process(context, type_work, "пароль", method, source, dest, 0, 0);
  }

  testing::TempDir dir_;
  std::string temp_ = dir_.MakeDir("temp");
  std::string src_ = dir_.MakeDir("src");
  std::string out_ = dir_.MakeDir("out");
  std::string dec_ = dir_.MakeDir("dec");
  testing::FakeDialogs dialogs_;
  testing::FakeCancel unused_;
  testing::FakePump pump_{unused_};
  InterruptCancel cancel_;
  platform::PosixFileSystem fs_;
  testing::FakeEnvironment env_;
  testing::SeededRandom random_;
  platform::Platform platform_{dialogs_, pump_, cancel_, fs_, env_, random_};
  engine::ProcessingState state_;
  SilentIndicators indicators_;
};

TEST_F(TerminationJobTest, ASignalAtAnyYieldStopsTheJobAndLeavesNothing) {
  // Big enough for many pieces in each stage of Methods 2 and 3.
  const std::string content = PseudoRandomBytes(700000, 5);
  const std::string source = src_ + "doc.dat";
  WriteAll(source, content);
  struct Case {
    std::int16_t type_work;
    std::int16_t method;
  };
  const Case cases[] = {
      {engine::kEncode, 2}, {engine::kEncode, 3}, {engine::kDecode, 2}, {engine::kDecode, 3}};
  for (const Case& c : cases) {
    const bool encoding = c.type_work == engine::kEncode;
    // A decoding works on a good encoding of the source; the target folder
    // holds a file under the result's name, which must stay as it is.
    std::string job_source = source;
    if (!encoding) {
      const std::string encoded = dir_.MakeDir("enc" + std::to_string(c.method));
      job_source = RunJob(engine::kEncode, c.method, source, encoded);
      ASSERT_FALSE(job_source.empty());
    }
    const std::string target_folder = encoding ? out_ : dec_;
    const std::string existing = target_folder + (encoding ? "doc.zlm" : "doc.dat");
    WriteAll(existing, "old");
    const std::string job_content = ReadAll(job_source);
    // The yields of a whole job, then signals at its first, in the middle
    // of it (each stage of Method 3 gets its turn) and at its last.
    const std::string whole =
        dir_.MakeDir("whole" + std::to_string(c.type_work) + std::to_string(c.method));
    ASSERT_FALSE(RunJob(c.type_work, c.method, job_source, whole).empty())
        << ::testing::PrintToString(dialogs_.Texts());
    const long total = pump_.yields;
    ASSERT_GT(total, 40);
    const std::pair<long, int> signals[] = {
        {1, SIGTERM}, {total / 3, SIGHUP}, {total * 2 / 3, SIGTERM}, {total, SIGHUP}};
    for (const auto& [at, number] : signals) {
      SCOPED_TRACE("type_work " + std::to_string(c.type_work) + " method " +
                   std::to_string(c.method) + " yield " + std::to_string(at) + " of " +
                   std::to_string(total) + " signal " + std::to_string(number));
      const std::string result =
          RunJob(c.type_work, c.method, job_source, target_folder, [at, number](long yield) {
            // To the process, not the thread: the
            // workers block it, so it lands here.
            if (yield == at) ::kill(::getpid(), number);
          });
      EXPECT_EQ(result, "");
      EXPECT_EQ(TerminationSignals::Signal(), number);
      EXPECT_EQ(dialogs_.Texts(), Strings{kCancelled});
      EXPECT_EQ(state_.fail_count, 1);
      EXPECT_TRUE(ReadAll(job_source) == job_content);
      EXPECT_EQ(ReadAll(existing), "old");
      EXPECT_EQ(dir_.List(target_folder), Strings{encoding ? "doc.zlm" : "doc.dat"});
      EXPECT_EQ(dir_.List(temp_), Strings{});
    }
    fs_.DeleteFile(existing);
  }
}

// The built program, signalled once its work has begun to fill a file in
// TEMP (both directions of Method 3 keep one there).
class TerminationBinaryTest : public ::testing::Test {
 protected:
  struct Outcome {
    bool exited = false;  // ended by itself, not killed by the signal
    int exit_code = -1;
    std::string out;
    std::string err;
  };

  // True once a file in TEMP holds some bytes.
  bool WorkBegun() const {
    for (const std::string& name : dir_.List(temp_)) {
      struct stat st {};
      if (::stat((temp_ + name).c_str(), &st) == 0 && st.st_size > 0) return true;
    }
    return false;
  }

  // True while `pid` sleeps in the opening of a named pipe, waiting for the
  // other end.
  static bool WaitsForPipePartner(pid_t pid) {
    return ReadAll("/proc/" + std::to_string(pid) + "/wchan") == "wait_for_partner";
  }

  // Runs zelmar-cli with TEMP set to temp_ and without a terminal; with a
  // `signal`, sends it as soon as `ready` holds for the child (by default,
  // as soon as the work has begun). `stdout_fd`, when given, is the child's
  // stdout in place of a file.
  Outcome Run(const Strings& args, int signal = 0, std::function<bool(pid_t)> ready = nullptr,
              int stdout_fd = -1) {
    if (!ready) ready = [this](pid_t) { return WorkBegun(); };
    const std::string out_file = dir_ / "stdout";
    const std::string err_file = dir_ / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(in, 0);
      ::dup2(stdout_fd >= 0 ? stdout_fd : out, 1);
      ::dup2(err, 2);
      ::setenv("TEMP", temp_.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(ZELMAR_CLI_PATH)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(ZELMAR_CLI_PATH, argv.data());
      ::_exit(127);
    }
    if (signal != 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!ready(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
      }
      EXPECT_TRUE(ready(pid)) << "the child never reached the moment for the signal";
      ::kill(pid, signal);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome outcome;
    outcome.exited = WIFEXITED(status);
    outcome.exit_code = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.out = ReadAll(out_file);
    outcome.err = ReadAll(err_file);
    return outcome;
  }

  testing::TempDir dir_;
  std::string temp_ = dir_.MakeDir("temp");
  std::string src_ = dir_.MakeDir("src");
  std::string enc_ = dir_.MakeDir("enc");
  std::string dec_ = dir_.MakeDir("dec");
};

TEST_F(TerminationBinaryTest, TermAndHangUpCancelBothDirections) {
  const std::string password = dir_.Write("password", "пароль\n");
  // Large enough that the work is still under way when the signal comes.
  std::string content(32 << 20, 'z');
  content.replace(0, 4096, PseudoRandomBytes(4096, 9));
  const std::string source = src_ + "big.dat";
  WriteAll(source, content);
  const Outcome encoded =
      Run({"encode", "--method", "3", "--password-file", password, source, enc_});
  ASSERT_EQ(encoded.exit_code, 0) << encoded.err;
  const std::string zlm = enc_ + "big.zlm";
  const std::string zlm_content = ReadAll(zlm);
  // Files under the results' names, which must stay as they are.
  const std::string old_encoded = dir_.MakeDir("old") + "big.zlm";
  WriteAll(old_encoded, "old");
  WriteAll(dec_ + "big.dat", "old");

  struct Case {
    const char* name;
    int signal;
    Strings args;
    std::string source;
    std::string source_content;
    std::string folder;
    std::string kept;
  };
  const std::string old_folder = dir_ / "old/";
  const Case cases[] = {
      {"decode, SIGTERM",
       SIGTERM,
       {"decode", "--method", "3", "--password-file", password, zlm, dec_},
       zlm,
       zlm_content,
       dec_,
       "big.dat"},
      {"decode, SIGHUP",
       SIGHUP,
       {"decode", "--method", "3", "--password-file", password, zlm, dec_},
       zlm,
       zlm_content,
       dec_,
       "big.dat"},
      {"encode, SIGTERM",
       SIGTERM,
       {"encode", "--method", "3", "--password-file", password, source, old_folder},
       source,
       content,
       old_folder,
       "big.zlm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Run(c.args, c.signal);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(kCancelled), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(ReadAll(c.source) == c.source_content);
    // The old file alone: no result, no hidden partial file.
    EXPECT_EQ(dir_.List(c.folder), Strings{c.kept});
    EXPECT_EQ(ReadAll(c.folder + c.kept), "old");
    EXPECT_EQ(dir_.List(temp_), Strings{});
  }
}

// The password file is a named pipe nobody writes to: opening it waits for
// a writer, and a termination signal must end that wait as a cancel.
TEST_F(TerminationBinaryTest, ASignalEndsTheWaitForAPasswordPipe) {
  const std::string pipe = dir_ / "password-pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string source = dir_.Write("small.txt", "plain");
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const Outcome run = Run({"encode", "--method", "2", "--password-file", pipe, source, enc_},
                            signal, [](pid_t pid) { return WaitsForPipePartner(pid); });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(kCancelled), std::string::npos) << run.err;
    EXPECT_EQ(dir_.List(enc_), Strings{});
  }
}

// stdout is a pipe that is full and that nobody reads: printing the
// delivered path waits, and a termination signal must end that wait. The
// file is delivered by then and stays; the path is reported as not printed.
TEST_F(TerminationBinaryTest, ASignalEndsTheWaitToPrintOnAFullPipe) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
  const std::string filler(4096, 'f');
  while (::write(fds[1], filler.data(), filler.size()) > 0) {
  }
  ASSERT_EQ(::fcntl(fds[1], F_SETFL, 0), 0);  // blocking again, for the child
  const std::string source = dir_.Write("small.txt", "plain");
  const auto printing = [](pid_t pid) {
    // "pipe_write", or "anon_pipe_write" on newer kernels.
    return ReadAll("/proc/" + std::to_string(pid) + "/wchan").ends_with("pipe_write");
  };
  const Outcome run = Run({"encode", "--method", "1", source, enc_}, SIGTERM, printing, fds[1]);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("Не удалось вывести путь результата (вывод прерван сигналом): " + enc_ +
                         "small.zlm"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(dir_.List(enc_), Strings{"small.zlm"});
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

}  // namespace
}  // namespace zelmar::cli
