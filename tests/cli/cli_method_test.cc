// zelmar-cli end to end: decoding without --method, and --verify.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/temp_dir.h"

namespace {

using zelmar::testing::PseudoRandomBytes;
using zelmar::testing::ReadAll;
using zelmar::testing::WriteAll;
using Strings = std::vector<std::string>;

// The full error text compared byte for byte with stderr when a decode fails.
constexpr char kDecodingFailed[] =
    "Декодирование файла не удалось (неверный пароль/метод декодирования или файл "
    "поврежден?). Операция прервана.\n";

struct Outcome {
  // Stays -1 until Run sets it.
  int exit_code = -1;
  std::string out;
  std::string err;
};

class CliMethodTest : public ::testing::Test {
 protected:
  // zelmar-cli with `args`, TEMP set to temp_, stdin from /dev/null and no
  // controlling terminal, so a password can only come from a file.
  Outcome Run(const Strings& args) {
    const std::string out_file = dir_ / "stdout";
    const std::string err_file = dir_ / "stderr";
    // The child is set up and replaced by zelmar-cli; the parent waits for it and reads its output
    // files.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::setenv("TEMP", temp_.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(ZELMAR_CLI_PATH)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      // execv needs a null pointer after the last argument.
      argv.push_back(nullptr);
      ::execv(ZELMAR_CLI_PATH, argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome run;
    // A child killed by a signal is reported as 128 plus the signal number, so it never looks like
    // a normal exit code.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out_file);
    run.err = ReadAll(err_file);
    return run;
  }

  // Encodes src_/name with `method` into enc_; returns the result's path.
  std::string Encode(const std::string& name, const char* method, const std::string& content) {
    WriteAll(src_ + name, content);
    const Outcome run =
        Run({"encode", "--method", method, "--password-file", password_, src_ + name, enc_});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // stdout holds the output path followed by one newline, which is cut off.
    return run.out.substr(0, run.out.size() - 1);
  }

  zelmar::testing::TempDir dir_;
  std::string temp_ = dir_.MakeDir("temp");
  std::string src_ = dir_.MakeDir("src");
  std::string enc_ = dir_.MakeDir("enc");
  std::string dec_ = dir_.MakeDir("dec");
  // The password file ends with a newline, as a line typed into a file would.
  std::string password_ = dir_.Write("password", "пароль\n");
};

TEST_F(CliMethodTest, DecodingWithoutAMethodFindsEachOneInOneBatch) {
  struct Case {
    const char* name;
    const char* method;
    std::string content;
  };
  // Each method, an empty file and a line of plain hex digits are all decoded in one run without
  // --method.
  const Case cases[] = {
      {"one.txt", "1", PseudoRandomBytes(30000, 1)},
      {"two.txt", "2", PseudoRandomBytes(30000, 2)},
      {"three.txt", "3", PseudoRandomBytes(30000, 3)},
      {"empty.txt", "3", ""},
      // Lines of hexadecimal digits stay a Method 1 file.
      {"hex.txt", "1", "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF\r\n"},
  };
  Strings encoded;
  std::string expected_out;
  for (const Case& c : cases) {
    encoded.push_back(Encode(c.name, c.method, c.content));
    expected_out += dec_ + c.name + "\n";
  }
  Strings args{"decode", "--password-file", password_};
  args.insert(args.end(), encoded.begin(), encoded.end());
  args.push_back(dec_);
  const Outcome run = Run(args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, expected_out);
  for (const Case& c : cases) EXPECT_TRUE(ReadAll(dec_ + c.name) == c.content) << c.name;
  // Decoding must leave nothing behind in the temporary directory.
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliMethodTest, APasswordIsNeededOnlyForTheCipherMethods) {
  const std::string swap = Encode("a.bin", "1", "abcde");
  const std::string cipher = Encode("b.bin", "2", "abcde");
  // No password source and no terminal: Method 1 needs none.
  const Outcome plain = Run({"decode", swap, dec_});
  EXPECT_EQ(plain.exit_code, 0) << plain.err;
  EXPECT_EQ(plain.out, dec_ + "a.bin\n");
  const Outcome asked = Run({"decode", cipher, dec_});
  EXPECT_EQ(asked.exit_code, 1);
  // The error must point the user to --password-file.
  EXPECT_NE(asked.err.find("--password-file"), std::string::npos) << asked.err;
  // The failed cipher decode writes no output file.
  EXPECT_EQ(dir_.List(dec_), Strings{"a.bin"});
}

TEST_F(CliMethodTest, FilesWithoutAMethodToFindFailAlone) {
  const std::string combo = Encode("c.doc", "3", PseudoRandomBytes(5000, 4));
  const std::string wrong = dir_.Write("wrong", "Пароль\n");
  const std::string plain = dir_.Write("plain.zlm", "just text\n");
  struct Case {
    Strings args;
    std::string err;
  };
  // Each case fails on its own: the wrong password, a file that was never encoded, and a Method 3
  // file forced through Method 2.
  const Case cases[] = {
      {{"decode", "--password-file", wrong, combo, dec_}, kDecodingFailed},
      {{"decode", "--password-file", password_, plain, dec_},
       "Метод кодирования не распознан (файл поврежден или не закодирован): " + plain + "\n"},
      // A chosen method is taken at its word: a Method 3 file is no Method 2
      // file.
      {{"decode", "--method", "2", "--password-file", password_, combo, dec_}, kDecodingFailed},
  };
  for (const Case& c : cases) {
    const Outcome run = Run(c.args);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // A failed run leaves no output and no temporary files.
  EXPECT_EQ(dir_.List(dec_), Strings{});
  EXPECT_EQ(dir_.List(temp_), Strings{});
}

TEST_F(CliMethodTest, VerifyChecksEveryResultAndLeavesNoCopy) {
  for (const char* method : {"1", "2", "3"}) {
    SCOPED_TRACE(method);
    const std::string name = std::string("v") + method + ".dat";
    WriteAll(src_ + name, PseudoRandomBytes(40000, 5));
    const Outcome run = Run({"encode", "--verify", "--method", method, "--password-file", password_,
                             src_ + name, enc_});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The output name keeps the source name and replaces its extension with .zlm.
    EXPECT_EQ(run.out, enc_ + "v" + method + ".zlm\n");
    // Verifying must leave no copy in the temporary directory after each run.
    EXPECT_EQ(dir_.List(temp_), Strings{});
  }
  EXPECT_EQ(dir_.List(enc_), (Strings{"v1.zlm", "v2.zlm", "v3.zlm"}));
}

}  // namespace
