/*
 * Checks ParseCliArgs, which turns an argument vector into either CliOptions or a usage error
 * string, together with the fixed texts from VersionText and UsageText. Parsed unwraps the variant
 * for inputs expected to succeed. The tests cover where --help and --version may stand, and how
 * the positional arguments split into sources and a destination around options and "--". They also
 * cover the password descriptor and the verification flags, and the exact message for each
 * malformed input.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace zelmar::cli {
namespace {

using Strings = std::vector<std::string>;

// On an error it records a non-fatal failure carrying the parser's message and returns default
// options. The caller's later expectations still run against those defaults, instead of std::get
// throwing std::bad_variant_access.
CliOptions Parsed(const Strings& args) {
  auto parsed = ParseCliArgs(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<CliOptions>(parsed);
}

// --help and --version take effect even after a command and its paths. In the last case, with
// --help ahead of --version, the result is kHelp.
TEST(CliOptionsTest, HelpAndVersionWinWhereTheyStand) {
  const struct {
    Strings args;
    CliRequest request;
  } cases[] = {
      {{"--help"}, CliRequest::kHelp},
      {{"--version"}, CliRequest::kVersion},
      {{"encode", "--help"}, CliRequest::kHelp},
      {{"decode", "a.zlm", "--version", "out"}, CliRequest::kVersion},
      {{"--method", "2", "--help", "--version"}, CliRequest::kHelp},
  };
  // c.args[0] labels a failing case; every case here has at least one argument, so the index is in
  // range.
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.args).request, c.request) << c.args[0];
  // ZELMAR_VERSION must expand to a string literal for this adjacent-literal concatenation to
  // compile.
  EXPECT_EQ(VersionText(), "zelmar-cli " ZELMAR_VERSION "\n");
}

// The last positional argument is the destination folder and every positional argument before it
// is a source.
TEST(CliOptionsTest, SeveralSourcesAndTheDestinationLast) {
  const CliOptions one = Parsed({"encode", "a", "out"});
  EXPECT_EQ(one.sources, Strings{"a"});
  // A destination given as "out" comes back with a trailing slash, and the "out/" given in the
  // next case stays as it is.
  EXPECT_EQ(one.dest_folder, "out/");
  EXPECT_EQ(one.method, kDefaultMethod);
  EXPECT_EQ(one.request, CliRequest::kRun);

  // Options may stand between the paths; after "--" everything is a path.
  const CliOptions three =
      Parsed({"decode", "a.zlm", "--overwrite", "b.zlm", "--", "--c.zlm", "out/"});
  // The decode command sets type_work to 1.
  EXPECT_EQ(three.type_work, 1);
  // "--c.zlm" follows "--", so it is taken as a source rather than rejected as an unknown option.
  EXPECT_EQ(three.sources, (Strings{"a.zlm", "b.zlm", "--c.zlm"}));
  EXPECT_EQ(three.dest_folder, "out/");
  EXPECT_TRUE(three.overwrite);
  // Decoding without --method leaves the method to each file.
  EXPECT_EQ(three.method, std::nullopt);
  // An explicit --method, here in its "=" form, fixes the method for decoding too.
  EXPECT_EQ(Parsed({"decode", "--method=1", "a", "o"}).method, 1);
}

TEST(CliOptionsTest, PasswordDescriptorAndVerification) {
  const CliOptions fd = Parsed({"encode", "--password-fd", "3", "a", "o"});
  EXPECT_EQ(fd.password_fd, 3);
  // A descriptor leaves password_file empty; the error cases show the two may not be given
  // together.
  EXPECT_EQ(fd.password_file, "");
  // Descriptor 0 (stdin) is a valid value, so "0" must parse rather than count as missing.
  EXPECT_EQ(Parsed({"encode", "--password-fd=0", "a", "o"}).password_fd, 0);
  // kNoPasswordFd marks "no descriptor given" and has to differ from every accepted number, 0
  // included.
  EXPECT_EQ(Parsed({"encode", "a", "o"}).password_fd, kNoPasswordFd);

  const CliOptions verify = Parsed({"encode", "--verify", "--keep-on-failure", "a", "o"});
  EXPECT_TRUE(verify.verify);
  EXPECT_TRUE(verify.keep_on_failure);
  const CliOptions plain = Parsed({"encode", "a", "o"});
  EXPECT_FALSE(plain.verify);
  EXPECT_FALSE(plain.keep_on_failure);
}

// Each input must fail with exactly this message, compared byte for byte. The descriptor cases
// reject non-digits, a sign of either kind, an empty value and a number too large to fit.
TEST(CliOptionsTest, UsageErrorsSayWhatIsWrong) {
  const struct {
    Strings args;
    const char* error;
  } cases[] = {
      {{}, "нужны команда, ИСТОЧНИК и ПАПКА_НАЗНАЧЕНИЯ"},
      {{"encode", "a"}, "нужны команда, ИСТОЧНИК и ПАПКА_НАЗНАЧЕНИЯ"},
      {{"encode", "--overwrite", "a"}, "нужны команда, ИСТОЧНИК и ПАПКА_НАЗНАЧЕНИЯ"},
      {{"convert", "a", "o"}, "неизвестная команда: convert"},
      {{"encode", "--method", "4", "a", "o"}, "неверный метод: 4"},
      {{"encode", "a", "o", "--method"}, "не задано значение для --method"},
      {{"encode", "--fast", "a", "o"}, "неизвестный параметр: --fast"},
      {{"encode", "--help=yes", "a", "o"}, "неизвестный параметр: --help=yes"},
      {{"encode", "--password-fd", "x", "a", "o"}, "неверный номер дескриптора: x"},
      {{"encode", "--password-fd", "-1", "a", "o"}, "неверный номер дескриптора: -1"},
      {{"encode", "--password-fd", "+3", "a", "o"}, "неверный номер дескриптора: +3"},
      {{"encode", "--password-fd", "", "a", "o"}, "неверный номер дескриптора: "},
      {{"encode", "--password-fd", "99999999999", "a", "o"},
       "неверный номер дескриптора: 99999999999"},
      {{"encode", "--password-file", "", "a", "o"}, "пустой путь в --password-file"},
      {{"encode", "--password-fd", "3", "--password-file", "p", "a", "o"},
       "--password-file и --password-fd вместе не задаются"},
      {{"decode", "--verify", "a", "o"}, "--verify только для encode"},
      {{"encode", "--keep-on-failure", "a", "o"}, "--keep-on-failure только с --verify"},
      {{"encode", "a", "", "o"}, "пустой путь"},
      {{"encode", "a", ""}, "пустой путь"},
  };
  // ASSERT stops at the first input that unexpectedly parses, because std::get below would throw
  // on the wrong alternative.
  for (const auto& c : cases) {
    auto parsed = ParseCliArgs(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

// Only checks that each name occurs as a substring. "--method" is therefore also satisfied by
// "--method-name", and the order and wording are not checked.
TEST(CliOptionsTest, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option :
       {"--method", "--password-file", "--password-fd", "--method-name", "--overwrite", "--verify",
        "--keep-on-failure", "--help", "--version", "ИСТОЧНИК..."}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace zelmar::cli
