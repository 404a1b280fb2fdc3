// zelmar-cli end to end: the built program on real files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "platform/testing/temp_dir.h"

namespace {

using zelmar::testing::PseudoRandomBytes;
using zelmar::testing::ReadAll;
using zelmar::testing::WriteAll;
using Strings = std::vector<std::string>;

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// True once `pid` has a handler for SIGINT.
bool CatchesInterrupt(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) & 2) != 0;
  }
  return false;
}

class CliTest : public ::testing::Test {
 protected:
  // Runs zelmar-cli with TEMP set to temp_ and no controlling terminal;
  // with `interrupt`, sends SIGINT as soon as the program catches it.
  CliRun Run(const Strings& args, bool interrupt = false) {
    const std::string out_file = dir_ / "stdout";
    const std::string err_file = dir_ / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();  // no terminal: questions are answered No
      const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int in = ::open("/dev/null", O_RDONLY);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::setenv("TEMP", temp_.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(ZELMAR_CLI_PATH)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(ZELMAR_CLI_PATH, argv.data());
      ::_exit(127);
    }
    if (interrupt) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!CatchesInterrupt(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      ::kill(pid, SIGINT);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out_file);
    run.err = ReadAll(err_file);
    return run;
  }

  zelmar::testing::TempDir dir_;
  std::string temp_ = dir_.MakeDir("temp");
  std::string src_ = dir_.MakeDir("src");
  std::string enc_ = dir_.MakeDir("enc");
  std::string dec_ = dir_.MakeDir("dec");
};

TEST_F(CliTest, RoundTripsAtBandEdgesAndAboveTenMebibytes) {
  const std::size_t sizes[] = {0, 9, 10, 19, 20, 102399, 102400, 1048576, 10485760 + 7};
  for (std::size_t size : sizes) {
    const std::string name = "f" + std::to_string(size);
    const std::string content = PseudoRandomBytes(size, static_cast<unsigned>(size) + 1);
    WriteAll(src_ + name + ".dat", content);
    // The destination folder may be given without its trailing "/".
    const CliRun encoded =
        Run({"encode", "--method", "1", src_ + name + ".dat", enc_.substr(0, enc_.size() - 1)});
    ASSERT_EQ(encoded.exit_code, 0) << size << encoded.err;
    EXPECT_EQ(encoded.out, enc_ + name + ".zlm\n");
    const CliRun decoded = Run({"decode", "--method=1", enc_ + name + ".zlm", dec_});
    ASSERT_EQ(decoded.exit_code, 0) << size << decoded.err;
    EXPECT_EQ(decoded.out, dec_ + name + ".dat\n");
    EXPECT_TRUE(ReadAll(dec_ + name + ".dat") == content) << size;
  }
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
  const std::vector<Strings> cases = {
      {},
      {"encode", src_ + "x"},
      {"convert", src_ + "x", enc_},
      {"encode", "--method", "4", src_ + "x", enc_},
      {"encode", "--method"},
      {"encode", "--fast", src_ + "x", enc_},
  };
  for (const Strings& args : cases) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("Использование: zelmar-cli"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(CliTest, FailuresExitWithOne) {
  WriteAll(src_ + "a.txt", "abc");
  const CliRun missing = Run({"encode", "--method", "1", src_ + "missing", enc_});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("не найден"), std::string::npos);
  // Method 3 is the default; without a terminal the password must come
  // from a file.
  const CliRun combo = Run({"encode", src_ + "a.txt", enc_});
  EXPECT_EQ(combo.exit_code, 1);
  EXPECT_NE(combo.err.find("--password-file"), std::string::npos);
  EXPECT_EQ(dir_.List(enc_), Strings{});
}

TEST_F(CliTest, ADamagedFileLeavesNothingBehind) {
  WriteAll(src_ + "d.bin", PseudoRandomBytes(5000, 3));
  ASSERT_EQ(Run({"encode", "--method", "1", src_ + "d.bin", enc_}).exit_code, 0);
  std::string damaged = ReadAll(enc_ + "d.zlm");
  damaged[10] = static_cast<char>(damaged[10] ^ 1);
  WriteAll(enc_ + "d.zlm", damaged);
  const CliRun run = Run({"decode", "--method", "1", enc_ + "d.zlm", dec_});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "Ошибка CRC. Раскодированный файл не является исходным.\n");
  EXPECT_EQ(dir_.List(dec_), Strings{});
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliTest, ExistingTargetsAreNumberedWithoutATerminalOrOverwritten) {
  WriteAll(src_ + "r.doc", "report");
  WriteAll(enc_ + "r.zlm", "old");
  const CliRun numbered = Run({"encode", "--method", "1", src_ + "r.doc", enc_});
  EXPECT_EQ(numbered.exit_code, 0);
  EXPECT_EQ(numbered.out, enc_ + "r_1.zlm\n");
  EXPECT_EQ(ReadAll(enc_ + "r.zlm"), "old");
  const CliRun replaced =
      Run({"encode", "--method", "1", "--overwrite", "--method-name", src_ + "r.doc", enc_});
  EXPECT_EQ(replaced.out, enc_ + "r (_без_пароля_).zlm\n");
  EXPECT_EQ(Run({"encode", "--method", "1", "--overwrite", src_ + "r.doc", enc_}).out,
            enc_ + "r.zlm\n");
  EXPECT_NE(ReadAll(enc_ + "r.zlm"), "old");
}

TEST_F(CliTest, InterruptCancelsAndCleansUp) {
  // A large sparse source: the job is still in its first stage when the
  // signal arrives.
  const std::string source = src_ + "big.img";
  {
    const int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_EQ(::ftruncate(fd, 256LL << 20), 0);
    ::close(fd);
  }
  const CliRun run = Run({"encode", "--method", "1", source, enc_}, true);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("Отменено пользователем."), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir_.List(enc_), Strings{});
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

}  // namespace
