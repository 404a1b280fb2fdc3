// zelmar-cli end to end: the built program on real files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/testing/temp_dir.h"

namespace {

using zelmar::testing::PseudoRandomBytes;
using zelmar::testing::ReadAll;
using zelmar::testing::WriteAll;
using Strings = std::vector<std::string>;

// exit_code stays -1 only until a run fills it. Run maps a death by signal to 128 plus the signal
// number, as shells report it.
struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// True once `pid` has a handler for SIGINT.
bool CatchesInterrupt(pid_t pid) {
  // Reads /proc/<pid>/status, whose SigCgt line is a hexadecimal mask of caught signals in which
  // bit n-1 stands for signal n. SIGINT is 2, so its bit has value 2. With no such file or line,
  // for example after the process is gone, it returns false, and the caller keeps polling until
  // its deadline.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // substr(7) skips the "SigCgt:" label; stoull skips the whitespace that follows it.
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) & 2) != 0;
  }
  return false;
}

// Gives each test a fresh temporary tree with temp, src, enc and dec folders. The tests append
// file names straight onto these paths, so each one ends in "/".
class CliTest : public ::testing::Test {
 protected:
  // In a forked child: stdin from `in`, stdout and stderr to files, TEMP set
  // to temp_, `in_child` (which may rearrange descriptors), then zelmar-cli
  // with args.
  [[noreturn]] void ExecCli(const Strings& args, const std::string& in, const std::string& out_file,
                            const std::string& err_file,
                            const std::function<void()>& in_child = {}) {
    // Opening the pseudo-terminal slave here, after setsid and without O_NOCTTY, is what makes it
    // the child's controlling terminal. O_RDWR lets the same descriptor be read and written.
    const int in_fd = ::open(in.c_str(), O_RDWR);
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in_fd, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("TEMP", temp_.c_str(), 1);
    // The hook runs after descriptors 0 to 2 are in place, so it may close or replace them. The
    // original in_fd, out and err stay open at their own numbers, so a hook that needs low
    // descriptors free must close them itself, as only_standard does.
    if (in_child) in_child();
    // The c_str pointers stay valid up to execv, because args lives in this process until the
    // image is replaced.
    std::vector<char*> argv{const_cast<char*>(ZELMAR_CLI_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // execv needs argv to end with a null pointer.
    argv.push_back(nullptr);
    ::execv(ZELMAR_CLI_PATH, argv.data());
    ::_exit(127);
  }

  // Runs zelmar-cli with TEMP set to temp_ and no controlling terminal;
  // with `interrupt`, sends SIGINT as soon as the program catches it.
  // `in_child` runs in the child just before the program starts.
  CliRun Run(const Strings& args, bool interrupt = false,
             const std::function<void()>& in_child = {}) {
    // Every run writes to the same two file names and each child truncates them, so a run's output
    // must be read before the next run starts.
    const std::string out_file = dir_ / "stdout";
    const std::string err_file = dir_ / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();  // no terminal: questions are answered No
      ExecCli(args, "/dev/null", out_file, err_file, in_child);
    }
    // Polls every 200 microseconds, for at most 10 seconds, until the program has installed its
    // SIGINT handler. Otherwise the signal could arrive under the default action and kill the
    // program instead of cancelling the job. Once the deadline passes, SIGINT is sent anyway.
    if (interrupt) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!CatchesInterrupt(pid) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      ::kill(pid, SIGINT);
    }
    // The output files are read only after waitpid, so they hold everything the program wrote.
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out_file);
    run.err = ReadAll(err_file);
    return run;
  }

  // Runs zelmar-cli with a pseudo-terminal as its controlling terminal
  // (stdout and stderr still go to files). For each (prompt, answer) in
  // turn, waits until the prompt shows on the terminal and types the answer
  // and Enter. Returns the run and, in `screen`, what the terminal showed.
  CliRun RunOnTerminal(const Strings& args,
                       const std::vector<std::pair<std::string, std::string>>& dialogue,
                       std::string& screen) {
    // O_NOCTTY keeps the master from becoming the test process's own controlling terminal. grantpt
    // and unlockpt must come before the child opens the slave by name.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    ::grantpt(master);
    ::unlockpt(master);
    // Copied into a string because ptsname may reuse its buffer.
    const std::string slave = ::ptsname(master);
    const std::string out_file = dir_ / "stdout";
    const std::string err_file = dir_ / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      // Opened first in the new session, it becomes the controlling terminal.
      ExecCli(args, slave, out_file, err_file);
    }
    // One screen string may be reused across calls, so it starts empty each time.
    screen.clear();
    // seen points just past the last matched prompt, so a prompt text that shows up again is
    // matched at its new occurrence rather than the old one.
    std::size_t seen = 0;
    for (const auto& [prompt, answer] : dialogue) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      std::size_t at = std::string::npos;
      // Reads from the master until the prompt appears or 10 seconds pass. The 100 ms poll timeout
      // lets the loop check the deadline even when nothing arrives.
      while ((at = screen.find(prompt, seen)) == std::string::npos &&
             std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
          char buffer[256];
          const ssize_t n = ::read(master, buffer, sizeof buffer);
          if (n > 0) screen.append(buffer, static_cast<std::size_t>(n));
        }
      }
      EXPECT_NE(at, std::string::npos) << "no prompt " << prompt << " in " << screen;
      // If the prompt never came, seen is left as it was. The answer is still typed, so a child
      // waiting for input can finish and waitpid does not hang.
      seen = at == std::string::npos ? seen : at + prompt.size();
      // The prompt is written after echo is turned off, so typing now is safe.
      const std::string typed = answer + "\n";
      EXPECT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Drains what the child wrote before exiting. A zero timeout plus a read that returns no data
    // or an error ends the loop.
    pollfd p{master, POLLIN, 0};
    char buffer[256];
    ssize_t n = 0;
    while (::poll(&p, 1, 0) > 0 && (n = ::read(master, buffer, sizeof buffer)) > 0) {
      screen.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    CliRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out_file);
    run.err = ReadAll(err_file);
    return run;
  }

  // Members are initialized in declaration order, so dir_ must come before the folders that
  // MakeDir creates in it.
  zelmar::testing::TempDir dir_;
  // temp_ becomes the child's TEMP; tests expect it empty afterwards, showing no intermediate
  // files are left.
  std::string temp_ = dir_.MakeDir("temp");
  std::string src_ = dir_.MakeDir("src");
  std::string enc_ = dir_.MakeDir("enc");
  std::string dec_ = dir_.MakeDir("dec");
};

TEST_F(CliTest, RoundTripsAtBandEdgesAndAboveTenMebibytes) {
  // The sizes sit on both sides of 10, 20 and 102400 bytes, plus 1 MiB and 10485760 + 7, just
  // above 10 MiB.
  const std::size_t sizes[] = {0, 9, 10, 19, 20, 102399, 102400, 1048576, 10485760 + 7};
  for (std::size_t size : sizes) {
    const std::string name = "f" + std::to_string(size);
    // The seed follows the size, so each file has different content.
    const std::string content = PseudoRandomBytes(size, static_cast<unsigned>(size) + 1);
    WriteAll(src_ + name + ".dat", content);
    // The destination folder may be given without its trailing "/".
    const CliRun encoded =
        Run({"encode", "--method", "1", src_ + name + ".dat", enc_.substr(0, enc_.size() - 1)});
    ASSERT_EQ(encoded.exit_code, 0) << size << encoded.err;
    // The program prints each result path on stdout, ending in a newline. The path includes the
    // "/" that the argument lacked.
    EXPECT_EQ(encoded.out, enc_ + name + ".zlm\n");
    const CliRun decoded = Run({"decode", "--method=1", enc_ + name + ".zlm", dec_});
    ASSERT_EQ(decoded.exit_code, 0) << size << decoded.err;
    EXPECT_EQ(decoded.out, dec_ + name + ".dat\n");
    // EXPECT_TRUE with == keeps a mismatch of up to about 10 MiB of binary data out of the failure
    // message.
    EXPECT_TRUE(ReadAll(dec_ + name + ".dat") == content) << size;
  }
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

// These inputs fail in parsing: exit code 2, the usage text on stderr and nothing on stdout.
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

// Failures while running, as opposed to usage errors, exit with 1.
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

// Byte 10 exists because 5000 bytes of input give a longer encoded file. Flipping its low bit must
// make decoding report a CRC error, leaving neither a partial output nor temporary files.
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

// With no terminal to ask, an existing target r.zlm is kept and the new result goes to r_1.zlm.
// --overwrite writes over the plain name, and --method-name adds a parenthesized label to it.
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
  // The last run replaced r.zlm in place.
  EXPECT_NE(ReadAll(enc_ + "r.zlm"), "old");
}

// ftruncate makes a 256 MiB sparse file that is quick to create but slow to encode.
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
  // The program catches SIGINT and exits with 1 instead of the 130 a default-action death would
  // give.
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("Отменено пользователем."), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir_.List(enc_), Strings{});
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

// Method 1 runs only at sizes up to 20 bytes, method 2 at sizes up to 102400, and method 3 at
// every size listed. The trailing newline in the password file is not part of the password.
TEST_F(CliTest, AllMethodsRoundTripWithACyrillicPassword) {
  WriteAll(dir_ / "password", "пароль\n");
  const std::string password_file = dir_ / "password";
  struct Case {
    std::size_t size;
    std::vector<const char*> methods;
  };
  const Case cases[] = {{0, {"1", "2", "3"}},  {9, {"1", "2", "3"}},  {10, {"1", "2", "3"}},
                        {19, {"1", "2", "3"}}, {20, {"1", "2", "3"}}, {102399, {"2", "3"}},
                        {102400, {"2", "3"}},  {1048576, {"3"}}};
  for (const Case& c : cases) {
    const std::string name = "p" + std::to_string(c.size);
    const std::string content = PseudoRandomBytes(c.size, static_cast<unsigned>(c.size) + 2);
    WriteAll(src_ + name + ".dat", content);
    for (const char* method : c.methods) {
      // --overwrite lets each method's encode and decode reuse the same names instead of getting
      // numbered ones.
      const CliRun encoded = Run({"encode", "--method", method, "--password-file", password_file,
                                  "--overwrite", src_ + name + ".dat", enc_});
      ASSERT_EQ(encoded.exit_code, 0) << c.size << " m" << method << encoded.err;
      const CliRun decoded = Run({"decode", "--method", method, "--password-file", password_file,
                                  "--overwrite", enc_ + name + ".zlm", dec_});
      ASSERT_EQ(decoded.exit_code, 0) << c.size << " m" << method << decoded.err;
      EXPECT_EQ(decoded.out, dec_ + name + ".dat\n");
      EXPECT_TRUE(ReadAll(dec_ + name + ".dat") == content) << c.size << " m" << method;
    }
  }
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliTest, PasswordsThatCannotServeStopTheJob) {
  WriteAll(src_ + "a.txt", "abc");
  // Only the first line counts, so an empty first line is refused even though more text follows
  // it.
  WriteAll(dir_ / "empty", "\nsecond line");
  WriteAll(dir_ / "emoji", "пароль😀\n");
  // "right" ends in CRLF, which must be stripped. It encodes a.zlm, which the decode case with
  // "wrong" then fails to open; the two passwords differ only in the case of the first letter.
  WriteAll(dir_ / "right", "пароль\r\n");
  WriteAll(dir_ / "wrong", "Пароль");
  // 4097 bytes on the first line is one byte over the 4096-byte bound.
  WriteAll(dir_ / "long", std::string(4097, 'x') + "\n");
  const struct {
    std::string file;
    const char* command;
    std::string err;
  } cases[] = {
      {dir_ / "empty", "encode",
       "Первая строка файла пароля " + (dir_ / "empty") +
           " пуста: пустой пароль не принимается. Операция не выполнена.\n"},
      {dir_ / "emoji", "encode",
       "Ошибка. Пароль содержит символы, которых нет в кодировке Windows-1251.\n"},
      {dir_ / "missing", "encode",
       "Не удалось прочитать файл пароля " + (dir_ / "missing") + ": Файл не найден\n"},
      {dir_ / "wrong", "decode",
       "Декодирование файла не удалось (неверный пароль/метод декодирования или файл "
       "поврежден?). Операция прервана.\n"},
      // Endless or huge sources are read only up to a bound.
      {"/dev/zero", "encode",
       "Первая строка файла пароля /dev/zero длиннее 4096 байт: это не пароль. Операция не "
       "выполнена.\n"},
      {dir_ / "long", "encode",
       "Первая строка файла пароля " + (dir_ / "long") +
           " длиннее 4096 байт: это не пароль. Операция не выполнена.\n"},
      {src_, "encode", "Не удалось прочитать файл пароля " + src_ + ": это папка\n"},
  };
  // Encodes a.zlm with the right password first, so the decode case has a file to work on.
  ASSERT_EQ(
      Run({"encode", "--method", "2", "--password-file", dir_ / "right", src_ + "a.txt", enc_})
          .exit_code,
      0);
  for (const auto& c : cases) {
    // All cases write to dec_, which must stay empty because every case fails.
    const std::string source = std::string(c.command) == "encode" ? src_ + "a.txt" : enc_ + "a.zlm";
    const CliRun run = Run({c.command, "--method", "2", "--password-file", c.file, source, dec_});
    EXPECT_EQ(run.exit_code, 1) << c.file;
    EXPECT_EQ(run.err, c.err) << c.file;
    EXPECT_EQ(run.out, "");
  }
  // Descriptors the caller left closed, the lowest ones among them: those
  // the program would open for itself must not stand in for them.
  const auto only_standard = [] {
    for (int fd = 3; fd < 64; ++fd) ::close(fd);
  };
  for (const char* fd : {"3", "4", "9"}) {
    const CliRun no_fd = Run({"encode", "--method", "2", "--password-fd", fd, src_ + "a.txt", dec_},
                             false, only_standard);
    EXPECT_EQ(no_fd.exit_code, 1);
    EXPECT_EQ(no_fd.err, std::string("Не удалось прочитать пароль из дескриптора ") + fd +
                             ": Неправильное имя или номер файла\n");
  }
  EXPECT_EQ(dir_.List(dec_), Strings{});
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliTest, TypedPasswordsAreAskedTwiceWhenEncodingAndNotEchoed) {
  WriteAll(src_ + "t.txt", "typed");
  WriteAll(dir_ / "password", "пароль");
  const std::string ask = "Введите пароль для шифрования документа.";
  const std::string again = "Повторите пароль.";
  std::string screen;
  const CliRun mismatch = RunOnTerminal({"encode", "--method", "2", src_ + "t.txt", enc_},
                                        {{ask, "пароль"}, {again, "пароли"}}, screen);
  EXPECT_EQ(mismatch.exit_code, 1);
  EXPECT_EQ(mismatch.err, "Пароли не совпадают. Операция не выполнена.\n");
  EXPECT_EQ(dir_.List(enc_), Strings{});

  const CliRun typed = RunOnTerminal({"encode", "--method", "3", src_ + "t.txt", enc_},
                                     {{ask, "пароль"}, {again, "пароль"}}, screen);
  ASSERT_EQ(typed.exit_code, 0) << typed.err;
  // Echoed input would show as the answer followed by "\r", because the terminal turns the typed
  // newline into "\r\n" on output. The prompt also contains the word, but it is followed by a
  // space there, not "\r".
  EXPECT_EQ(screen.find("пароль\r"), std::string::npos) << screen;  // no echo
  // Typed and read from a file, the same text is the same key.
  const CliRun decoded =
      Run({"decode", "--method", "3", "--password-file", dir_ / "password", enc_ + "t.zlm", dec_});
  ASSERT_EQ(decoded.exit_code, 0) << decoded.err;
  EXPECT_EQ(ReadAll(dec_ + "t.txt"), "typed");

  // Decoding asks once; nothing typed stops without a message.
  const CliRun empty = RunOnTerminal({"decode", "--method", "3", enc_ + "t.zlm", dec_},
                                     {{"Введите пароль для дешифрования документа.", ""}}, screen);
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.err, "");
  EXPECT_EQ(screen.find(again), std::string::npos);
}

}  // namespace

namespace {

// Encoding reports password strength on stderr but still succeeds; decoding prints nothing about
// it.
TEST_F(CliTest, EncodingWarnsAboutThePasswordsStrengthOnStderr) {
  WriteAll(src_ + "a.txt", "abc");
  WriteAll(dir_ / "weak", "1234\n");
  WriteAll(dir_ / "long", std::string(40, 'q') + "\n");
  const std::string lead = "Оценка стойкости: подбор пароля займёт ";

  const CliRun weak =
      Run({"encode", "--method", "2", "--password-file", dir_ / "weak", src_ + "a.txt", enc_});
  EXPECT_EQ(weak.exit_code, 0) << weak.err;
  EXPECT_EQ(weak.err, lead + "меньше секунды при миллиарде попыток в секунду.\n");

  // A warning, not a refusal: the long password encodes and decodes.
  const CliRun long_one = Run({"encode", "--method", "3", "--overwrite", "--password-file",
                               dir_ / "long", src_ + "a.txt", enc_});
  EXPECT_EQ(long_one.exit_code, 0) << long_one.err;
  // The password is 40 bytes, more than the 32 that are taken into account, so the warning about
  // the excess appears.
  EXPECT_NE(long_one.err.find("Учитываются только первые 32 байта пароля"), std::string::npos)
      << long_one.err;

  // Decoding says nothing about strength.
  const CliRun decoded =
      Run({"decode", "--method", "3", "--password-file", dir_ / "long", enc_ + "a.zlm", dec_});
  EXPECT_EQ(decoded.exit_code, 0) << decoded.err;
  EXPECT_EQ(decoded.err, "");
  EXPECT_EQ(ReadAll(dec_ + "a.txt"), "abc");
}

}  // namespace

namespace {

// In the child: `read_end` of a pipe becomes descriptor `fd`.
void PlaceDescriptor(int read_end, int fd) {
  // Exits with 126 so a failed dup2 can be told apart from a failed execv, which exits with 127.
  if (::dup2(read_end, fd) < 0) ::_exit(126);
}

// A pipe whose read end is already closed, for a stdout nobody reads.
struct BrokenPipe {
  // Both ends are close-on-exec and the read end is closed at once, so any write to the write end
  // fails. The dup2 onto stdout creates a copy without that flag, and the program inherits only
  // that copy.
  BrokenPipe() {
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    ::close(fds[0]);
  }
  // Closes the parent's write end when the test ends.
  ~BrokenPipe() { ::close(fds[1]); }
  int fds[2] = {-1, -1};
};

TEST_F(CliTest, HelpAndVersionGoToStdout) {
  const CliRun version = Run({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "zelmar-cli " ZELMAR_VERSION "\n");
  EXPECT_EQ(version.err, "");
  const CliRun help = Run({"encode", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  // rfind at position 0 returning 0 means stdout begins with the usage text.
  EXPECT_EQ(help.out.rfind("Использование: zelmar-cli", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

TEST_F(CliTest, ABatchGoesOnPastAFailingFile) {
  const std::string names[] = {"a", "b", "c"};
  Strings encode = {"encode", "--method", "1"};
  std::string paths;
  for (const std::string& name : names) {
    // Seeding with the first letter of the name gives each file its own content.
    WriteAll(src_ + name + ".bin", PseudoRandomBytes(3000, name[0]));
    encode.push_back(src_ + name + ".bin");
    paths += enc_ + name + ".zlm\n";
  }
  encode.push_back(enc_);
  const CliRun encoded = Run(encode);
  ASSERT_EQ(encoded.exit_code, 0) << encoded.err;
  EXPECT_EQ(encoded.out, paths);
  // The summary line "processed N of M" goes to stderr, while stdout holds only the result paths.
  EXPECT_EQ(encoded.err, "обработано 3 из 3\n");

  std::string damaged = ReadAll(enc_ + "b.zlm");
  damaged[10] = static_cast<char>(damaged[10] ^ 1);
  WriteAll(enc_ + "b.zlm", damaged);
  const CliRun decoded = Run({"decode", "--method", "1", enc_ + "a.zlm", enc_ + "b.zlm",
                              enc_ + "missing.zlm", enc_ + "c.zlm", dec_});
  EXPECT_EQ(decoded.exit_code, 1);
  EXPECT_EQ(decoded.out, dec_ + "a.bin\n" + dec_ + "c.bin\n");
  // Sources that are not there are named before any work starts.
  EXPECT_EQ(decoded.err, "Исходный файл не найден: " + enc_ + "missing.zlm\n" +
                             "Файл не обработан: " + enc_ + "missing.zlm\n" +
                             "Ошибка CRC. Раскодированный файл не является исходным.\n" +
                             "Файл не обработан: " + enc_ + "b.zlm\n" + "обработано 2 из 4\n");
  EXPECT_EQ(dir_.List(dec_), (Strings{"a.bin", "c.bin"}));
  EXPECT_EQ(ReadAll(dec_ + "c.bin"), PseudoRandomBytes(3000, 'c'));
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliTest, InterruptStopsTheBatchAfterCleaningUp) {
  const std::string big = src_ + "big.img";
  {
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_EQ(::ftruncate(fd, 256LL << 20), 0);
    ::close(fd);
  }
  WriteAll(src_ + "small.txt", "small");
  const CliRun run = Run({"encode", "--method", "1", big, src_ + "small.txt", enc_}, true);
  EXPECT_EQ(run.exit_code, 1);
  // find returning 0 means stderr begins with the cancel message and the failure line for the big
  // file.
  EXPECT_EQ(run.err.find("Отменено пользователем.\nФайл не обработан: " + big + "\n"), 0u)
      << run.err;
  // The second file counts as not done, giving 0 of 2, and the enc_ check shows it was never
  // started.
  EXPECT_TRUE(run.err.ends_with("\nобработано 0 из 2\n")) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir_.List(enc_), Strings{});  // the second file was not started
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliTest, APasswordFromADescriptorServesTheWholeBatch) {
  WriteAll(src_ + "x.txt", "first");
  WriteAll(src_ + "y.txt", "second");
  WriteAll(dir_ / "password", "пароль\n");
  int fds[2];
  // Close-on-exec keeps the original pipe ends out of the program; only the dup2 copy at
  // descriptor 5 is inherited.
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  // Only the first line is the password; the rest stays in the pipe.
  const std::string content = "пароль\nнеправильный\n";
  // Written before the run; the short content fits in the pipe buffer, so this write does not
  // block. Closing the write end next lets a reader see end of data after it.
  ASSERT_EQ(::write(fds[1], content.data(), content.size()), static_cast<ssize_t>(content.size()));
  ::close(fds[1]);
  const CliRun encoded =
      Run({"encode", "--method", "3", "--password-fd", "5", src_ + "x.txt", src_ + "y.txt", enc_},
          false, [&] { PlaceDescriptor(fds[0], 5); });
  ::close(fds[0]);
  ASSERT_EQ(encoded.exit_code, 0) << encoded.err;
  // The password read once from descriptor 5 encodes both files; decoding them with the file
  // holding the same password proves it.
  EXPECT_EQ(encoded.out, enc_ + "x.zlm\n" + enc_ + "y.zlm\n");

  const CliRun decoded = Run({"decode", "--method", "3", "--password-file", dir_ / "password",
                              enc_ + "x.zlm", enc_ + "y.zlm", dec_});
  ASSERT_EQ(decoded.exit_code, 0) << decoded.err;
  EXPECT_EQ(decoded.err, "обработано 2 из 2\n");
  EXPECT_EQ(ReadAll(dec_ + "x.txt"), "first");
  EXPECT_EQ(ReadAll(dec_ + "y.txt"), "second");
}

TEST_F(CliTest, ATypedPasswordIsAskedOnceForTheBatch) {
  WriteAll(src_ + "x.txt", "first");
  WriteAll(src_ + "y.txt", "second");
  const std::string ask = "Введите пароль для шифрования документа.";
  std::string screen;
  const CliRun typed =
      RunOnTerminal({"encode", "--method", "2", src_ + "x.txt", src_ + "y.txt", enc_},
                    {{ask, "пароль"}, {"Повторите пароль.", "пароль"}}, screen);
  ASSERT_EQ(typed.exit_code, 0) << typed.err;
  EXPECT_EQ(typed.out, enc_ + "x.zlm\n" + enc_ + "y.zlm\n");
  // find equal to rfind means the question appears at most once on the screen for the two-file
  // batch.
  EXPECT_EQ(screen.find(ask), screen.rfind(ask)) << screen;
}

// A result name too long for the destination is found before the password
// is asked: with no password source and no terminal, the long name is the
// only complaint, and no password question comes for a batch of it alone.
TEST_F(CliTest, ANameTooLongIsRefusedBeforeThePasswordIsAsked) {
  // The source name base + ".c" is 254 bytes, but the result base + ".zlm" is 256 bytes, one over
  // the 255-byte name limit of common Linux file systems.
  const std::string base(252, 'n');
  WriteAll(src_ + base + ".c", "long");
  const CliRun run = Run({"encode", "--method", "2", src_ + base + ".c", enc_});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "Слишком длинное имя файла: " + enc_ + base + ".zlm\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliTest, APathThatCannotBePrintedIsReportedAndTheFileKept) {
  WriteAll(src_ + "a.txt", "abc");
  WriteAll(src_ + "b.txt", "bcd");
  const std::string lead = "Не удалось вывести путь результата (";

  const CliRun closed =
      Run({"encode", "--method", "1", src_ + "a.txt", enc_}, false, [] { ::close(STDOUT_FILENO); });
  EXPECT_EQ(closed.exit_code, 3);
  EXPECT_EQ(closed.err, lead + "стандартный вывод закрыт): " + enc_ + "a.zlm\n");
  EXPECT_NE(ReadAll(enc_ + "a.zlm"), "");

  // A reader that went away: reported, not a death by SIGPIPE.
  BrokenPipe pipe;
  const CliRun broken =
      Run({"encode", "--method", "1", "--overwrite", src_ + "a.txt", src_ + "b.txt", enc_}, false,
          [&] { ::dup2(pipe.fds[1], STDOUT_FILENO); });
  EXPECT_EQ(broken.exit_code, 3);
  EXPECT_EQ(broken.err, lead + "читающая сторона канала закрыта): " + enc_ + "a.zlm\n" + lead +
                            "читающая сторона канала закрыта): " + enc_ + "b.zlm\n" +
                            "обработано 2 из 2\n");
  EXPECT_EQ(dir_.List(enc_), (Strings{"a.zlm", "b.zlm"}));

  // A file that failed outweighs a path that was not printed.
  const CliRun both =
      Run({"encode", "--method", "1", "--overwrite", src_ + "a.txt", src_ + "none", enc_}, false,
          [] { ::close(STDOUT_FILENO); });
  // The missing source makes the exit code 1, although the path of a.zlm could not be printed
  // either.
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

}  // namespace
