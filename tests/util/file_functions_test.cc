/*
 * Tests the file-name and deletion helpers. Get_Extension and HasZlmExtension work on path text
 * only. The FSO_Delete tests use the real POSIX file system in a temporary folder and read its
 * reports through FakeDialogs.
 */
#include "util/file_functions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix_file_system.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/temp_dir.h"

namespace zelmar::util {
namespace {

TEST(GetExtensionTest, SplitsAtTheLastDot) {
  struct Case {
    const char* name;
    const char* ext;
    const char* rest;
  };
  // The split is at the last dot anywhere in the path, even inside a folder name, and the result
  // is {extension, rest}. No dot gives an empty extension and the whole name. A trailing dot gives
  // an empty extension and drops the dot.
  const Case cases[] = {
      {"report.txt", "txt", "report"},
      {"archive.tar.ZLM", "ZLM", "archive.tar"},
      {"README", "", "README"},
      {"name.", "", "name"},
      {".profile", "profile", ""},
      {"C:\\dir.old\\file", "old\\file", "C:\\dir"},
      {"/home/u/dir.d/notes", "d/notes", "/home/u/dir"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const auto parts = Get_Extension(c.name);
    EXPECT_EQ(parts[0], c.ext) << c.name;
    EXPECT_EQ(parts[1], c.rest) << c.name;
  }
}

TEST(HasZlmExtensionTest, AnyLetterCaseOfTheLastExtension) {
  EXPECT_TRUE(HasZlmExtension("report.zlm"));
  EXPECT_TRUE(HasZlmExtension("/x/report.ZlM"));
  EXPECT_TRUE(HasZlmExtension("archive.tar.ZLM"));
  EXPECT_FALSE(HasZlmExtension("report.zlmx"));
  EXPECT_FALSE(HasZlmExtension("zlm"));
  // The last dot sits in the folder name, so the extension is "zlm/readme".
  EXPECT_FALSE(HasZlmExtension("/x.zlm/readme"));
  EXPECT_FALSE(HasZlmExtension(""));
}

class FsoDeleteTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  platform::PosixFileSystem fs_;
  testing::FakeDialogs dialogs_;
};

TEST_F(FsoDeleteTest, DeletesFilesReadOnlyIncluded) {
  const std::string plain = dir_.Write("plain", "x");
  const std::string locked = dir_.Write("locked", "x");
  // A read-only file is still expected to be removed without a report.
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  FSO_Delete(fs_, dialogs_, plain);
  FSO_Delete(fs_, dialogs_, locked);
  EXPECT_TRUE(dir_.List().empty());
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(FsoDeleteTest, LeavesFoldersAndMissingPathsAlone) {
  const std::string folder = dir_.MakeDir("sub");
  // The trailing separator from MakeDir is cut off so the path names the folder itself; a folder
  // is left alone, and a missing path is ignored silently.
  FSO_Delete(fs_, dialogs_, folder.substr(0, folder.size() - 1));
  FSO_Delete(fs_, dialogs_, dir_ / "missing");
  EXPECT_EQ(dir_.List(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(FsoDeleteTest, ReportsAFileThatCannotBeDeleted) {
  // Root ignores permission bits, so the deletion would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root may delete anything";
  const std::string folder = dir_.MakeDir("ro");
  const std::string file = folder + "f";
  testing::WriteAll(file, "x");
  // A read-only folder forbids removing its entries, so FSO_Delete must report error 70 with the
  // exact text and leave the file in place.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  FSO_Delete(fs_, dialogs_, file);
  ASSERT_EQ(dialogs_.Texts().size(), 1u);
  EXPECT_EQ(dialogs_.Texts()[0], "Ошибка функции FSO_Delete №70, 'Доступ запрещен', строка 2");
  EXPECT_TRUE(fs_.FileExists(file));
}

}  // namespace
}  // namespace zelmar::util
