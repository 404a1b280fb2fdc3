/*
 * Tests ReadIni and WriteIni on a Settings.ini in a fresh folder made by mkdtemp under the system
 * temp folder. Each call gets a FakeDialogs, so any error box is recorded rather than shown, and
 * most tests assert that none appeared. The fixture's helpers read and write the raw file and list
 * the folder, so tests can check the exact text, line endings, permissions and that no temporary
 * file remains. Permission tests run WriteIni in a child process without root rights, because root
 * ignores the bits under test.
 */
#include "settings/ini_functions.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/testing/fake_dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zelmar::settings {
namespace {

namespace fs = std::filesystem;

// Records every box instead of showing it.
std::string Repeat(std::string_view piece, int times) {
  // Repeats `piece` `times` times; for zero or fewer the result is empty.
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class IniFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "zelmar-ini-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // 0755 lets the unprivileged child in AsUnprivileged enter and read the folder.
    fs::permissions(dir_, fs::perms(0755));
    path_ = (dir_ / "Settings.ini").string();
  }
  void TearDown() override {
    // A test may leave the folder read-only, so 0755 is restored before remove_all deletes its
    // entries.
    fs::permissions(dir_, fs::perms(0755));
    fs::remove_all(dir_);
  }

  std::string Read(const std::string& section, const std::string& key) {
    return ReadIni(dialogs_, path_, section, key);
  }
  void Write(const std::string& section, const std::string& key, const std::string& value) {
    WriteIni(dialogs_, path_, section, key, value);
  }
  std::string FileText() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Writes the text byte for byte over any existing file; the stream closes at the end of the
  // statement.
  void PutFile(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
  std::set<std::string> FolderEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  fs::perms Permissions() const { return fs::status(path_).permissions(); }

  // Runs `body` as a user without special rights: in a child process under
  // "nobody" when the tests run as root (root ignores permission bits),
  // else right here. True when `body` returned true.
  static bool AsUnprivileged(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    pid_t child = ::fork();
    if (child == 0) {
      // Supplementary groups go first and the group before the user, because after setuid the
      // process may no longer change its groups.
      bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
      ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal or exiting nonzero counts as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  zelmar::testing::FakeDialogs dialogs_;
  fs::path dir_;
  std::string path_;
};

TEST_F(IniFunctionsTest, WritingANewFileMakesOneSectionWithOneLine) {
  // A new file gets exactly one section header and one key line, each ending in "\n".
  Write("Main_form", "Form_Left", "120");
  EXPECT_EQ(FileText(), "[Main_form]\nForm_Left=120\n");
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"Settings.ini"});
  EXPECT_TRUE(dialogs_.Texts().empty());
}

TEST_F(IniFunctionsTest, ReadingAMissingFileGivesEmptyTextAndCreatesNothing) {
  EXPECT_EQ(Read("Main_form", "Form_Left"), "");
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_TRUE(FolderEntries().empty());
  EXPECT_TRUE(dialogs_.Texts().empty());
}

TEST_F(IniFunctionsTest, ValuesReadBackTrimmedAndAtMost254Characters) {
  struct Case {
    const char* name;
    std::string written;
    std::string read;
  };
  // The limit is 254 characters, not bytes: the Cyrillic cases keep 254 two-byte characters.
  // Trimming comes before the limit, so 254 padded characters read back whole.
  const Case cases[] = {
      {"300 characters", Repeat("x", 300), Repeat("x", 254)},
      {"300 cyrillic characters", Repeat("ж", 300), Repeat("ж", 254)},
      {"254 characters after trimming", "   " + Repeat("д", 254) + "  ", Repeat("д", 254)},
      {"blanks around", "  C:/Документы/отчёт.doc \t", "C:/Документы/отчёт.doc"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    Write("Main_form", "File_source", c.written);
    EXPECT_EQ(Read("Main_form", "File_source"), c.read) << c.name;
  }
  EXPECT_TRUE(dialogs_.Texts().empty());
}

TEST_F(IniFunctionsTest, KeysAreReplacedInPlaceAndNamesMatchWithoutCase) {
  Write("Main_form", "Form_Left", "120");
  Write("Main_form", "Form_Top", "300");
  Write("Program_Settings", "Version", "1.4");
  // The section matches regardless of case: the existing header keeps its spelling and the key is
  // replaced where it stands.
  Write("MAIN_FORM", "Form_Left", "240");
  EXPECT_EQ(FileText(),
            "[Main_form]\nForm_Left=240\nForm_Top=300\n[Program_Settings]\nVersion=1.4\n");
  EXPECT_EQ(Read("main_form", "form_left"), "240");
  // A key from another section is not found in this one.
  EXPECT_EQ(Read("Main_form", "Version"), "");
}

TEST_F(IniFunctionsTest, FileWithWindowsLineEndsIsReadAndRewrittenInItsStyle) {
  PutFile("[Main_form]\r\nForm_Left=120\r\nForm_Top=300\r\n\r\n[Program_Settings]\r\nA=1\r\n");
  EXPECT_EQ(Read("Main_form", "Form_Top"), "300");
  Write("Main_form", "Form_Top", "310");
  // The new key goes after the section's last key, before the blank line, and ends in "\r\n" like
  // the rest of the file.
  Write("Main_form", "Form_Width", "9000");
  EXPECT_EQ(FileText(),
            "[Main_form]\r\nForm_Left=120\r\nForm_Top=310\r\nForm_Width=9000\r\n\r\n"
            "[Program_Settings]\r\nA=1\r\n");
  EXPECT_EQ(Read("Main_form", "Form_Width"), "9000");
}

TEST_F(IniFunctionsTest, RewriteKeepsThePermissionBitsAndLeavesNoOtherFile) {
  PutFile("[Main_form]\nForm_Left=120\n");
  fs::permissions(path_, fs::perms(0640));
  // The rewrite keeps 0640 instead of giving the file a freshly created mode.
  Write("Main_form", "Form_Left", "130");
  EXPECT_EQ(FileText(), "[Main_form]\nForm_Left=130\n");
  EXPECT_EQ(Permissions(), fs::perms(0640));
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"Settings.ini"});
}

TEST_F(IniFunctionsTest, WritingThroughALinkChangesItsTarget) {
  std::string target = (dir_ / "real.ini").string();
  std::ofstream(target) << "[S]\nA=1\n";
  // The relative link target is resolved against dir_.
  fs::create_symlink("real.ini", path_);
  Write("S", "A", "2");
  // The link itself is kept, not replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(FileText(), "[S]\nA=2\n");
}

TEST_F(IniFunctionsTest, FailingWritesAreSilentAndKeepTheOldFile) {
  const std::string old_text = "[Main_form]\nForm_Left=120\n";
  PutFile(old_text);

  fs::permissions(dir_, fs::perms(0555));  // folder not writable
  // With the folder not writable, the replacement and the creation of new.ini both fail without a
  // box, and the old value still reads back.
  EXPECT_TRUE(AsUnprivileged([&] {
    zelmar::testing::FakeDialogs dialogs;
    WriteIni(dialogs, path_, "Main_form", "Form_Left", "999");
    WriteIni(dialogs, path_, "Main_form", "Form_Top", "1");
    WriteIni(dialogs, (dir_ / "new.ini").string(), "S", "K", "V");
    return dialogs.Texts().empty() && ReadIni(dialogs, path_, "Main_form", "Form_Left") == "120";
  }));

  fs::permissions(dir_, fs::perms(0777));  // the file itself read-only
  fs::permissions(path_, fs::perms(0444));
  EXPECT_TRUE(AsUnprivileged([&] {
    zelmar::testing::FakeDialogs dialogs;
    WriteIni(dialogs, path_, "Main_form", "Form_Left", "999");
    return dialogs.Texts().empty();
  }));

  fs::permissions(path_, fs::perms(0222));  // writable but unreadable: not replaced
  EXPECT_TRUE(AsUnprivileged([&] {
    zelmar::testing::FakeDialogs dialogs;
    WriteIni(dialogs, path_, "Main_form", "Form_Top", "1");
    // An unreadable file reads as empty, also without a box.
    return dialogs.Texts().empty() && ReadIni(dialogs, path_, "Main_form", "Form_Left").empty();
  }));

  fs::permissions(path_, fs::perms(0644));
  // After all three attempts, the original text and only the original file remain.
  EXPECT_EQ(FileText(), old_text);
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"Settings.ini"});
}

TEST_F(IniFunctionsTest, RunTimeErrorsAreReportedUnderTheFunctionsName) {
  PutFile("[Main_form]\nForm_Left=120\n");
  // The embedded NUL makes the path unusable for system calls.
  const std::string bad_path = path_ + std::string("\0x", 2);
  EXPECT_EQ(ReadIni(dialogs_, bad_path, "Main_form", "Form_Left"), "");
  WriteIni(dialogs_, bad_path, "Main_form", "Form_Left", "1");
  // A value containing a line break is rejected with a box, and the file stays unchanged.
  Write("Main_form", "Form_Left", "two\nForm_Top=1");
  // One box per failing call, in call order, each naming the function that failed.
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{
                "Ошибка функции ReadIni №52, 'Неправильное имя или номер файла', строка 1",
                "Ошибка функции WriteIni №52, 'Неправильное имя или номер файла', строка 1",
                "Ошибка функции WriteIni №5, 'Недопустимый вызов процедуры или аргумент', "
                "строка 1"}));
  EXPECT_EQ(FileText(), "[Main_form]\nForm_Left=120\n");
}

}  // namespace
}  // namespace zelmar::settings
