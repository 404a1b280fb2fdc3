#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/run_error.h"
#include "platform/testing/temp_dir.h"
#include "platform/unique_file.h"

namespace zelmar::platform {
namespace {

using testing::ReadAll;

class FileSystemTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  PosixFileSystem fs_;
};

TEST_F(FileSystemTest, ExistenceTellsFilesFromFolders) {
  const std::string file = dir_.Write("f", "");
  const std::string folder = dir_.MakeDir("d");
  EXPECT_TRUE(fs_.FileExists(file));
  EXPECT_FALSE(fs_.FolderExists(file));
  EXPECT_TRUE(fs_.FolderExists(folder));
  EXPECT_FALSE(fs_.FileExists(folder));
  EXPECT_FALSE(fs_.FileExists(dir_ / "missing"));
}

TEST_F(FileSystemTest, CreateTextFileReplacesContent) {
  const std::string file = dir_.Write("probe", "old");
  fs_.CreateTextFile(file);
  EXPECT_EQ(ReadAll(file), "");
}

TEST_F(FileSystemTest, CopyReplacesTheDestinationAndKeepsItsMode) {
  const std::string source = dir_.Write("s", "new content");
  const std::string target = dir_.Write("t", "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs_.CopyFile(source, target);
  fs_.CopyFile(source, dir_ / "fresh");
  EXPECT_EQ(ReadAll(target), "new content");
  EXPECT_EQ(ReadAll(dir_ / "fresh"), "new content");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"fresh", "s", "t"}));
}

TEST_F(FileSystemTest, FailedCopyLeavesTheDestinationAsItWas) {
  const std::string target = dir_.Write("t", "keep me");
  EXPECT_THROW(fs_.CopyFile(dir_ / "missing", target), RunError);
  // Renaming over a folder fails after the content was written.
  const std::string source = dir_.Write("s", "data");
  dir_.MakeDir("folder");
  EXPECT_THROW(fs_.CopyFile(source, dir_ / "folder"), RunError);
  EXPECT_EQ(ReadAll(target), "keep me");
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"folder", "s", "t"}));  // no partial copy
}

TEST_F(FileSystemTest, MoveGivesTheResultOrdinaryPermissions) {
  const mode_t mask = ::umask(022);
  const std::string first = dir_.Write("first", "1");
  const std::string second = dir_.Write("second", "2");
  ASSERT_EQ(::chmod(first.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(second.c_str(), 0600), 0);
  const std::string kept = dir_.Write("kept", "old");
  ASSERT_EQ(::chmod(kept.c_str(), 0664), 0);
  fs_.MoveFile(first, dir_ / "new");
  fs_.MoveFile(second, kept);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  EXPECT_EQ(ReadAll(kept), "2");
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"kept", "new"}));
}

TEST_F(FileSystemTest, DeleteRemovesReadOnlyFilesAndFailsOnMissingOnes) {
  const std::string file = dir_.Write("ro", "x");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  fs_.DeleteFile(file);
  EXPECT_FALSE(fs_.FileExists(file));
  try {
    fs_.DeleteFile(file);
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::kFileNotFound);
  }
}

TEST_F(FileSystemTest, UniqueFilesArePrivateAndNeverReuseAName) {
  const std::string squatter = dir_.Write("base.tmp", "user data");
  std::string a;
  std::string b;
  {
    OwnedFiles owned;
    a = owned.Create(dir_.path(), "base", ".tmp");
    b = owned.Create(dir_.path(), "base", ".tmp");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(dir_ / "base.", 0), 0u);
    EXPECT_EQ(a.substr(a.size() - 4), ".tmp");
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    owned.Forget(b);
  }
  EXPECT_FALSE(fs_.FileExists(a));
  EXPECT_TRUE(fs_.FileExists(b));
  EXPECT_EQ(ReadAll(squatter), "user data");
  // A name too long for the file system is shortened, not refused.
  const std::string long_name = OwnedFiles().Create(dir_.path(), std::string(300, 'n'), ".tmp2");
  EXPECT_LE(long_name.size() - dir_.path().size(), 255u);
}

TEST(EnvironmentTest, TempFolderFallsBackAndEndsInSlash) {
  testing::TempDir dir;
  PosixEnvironment env;
  const char* old_temp = std::getenv("TEMP");
  const std::string saved = old_temp ? old_temp : "";
  ::setenv("TEMP", dir.path().substr(0, dir.path().size() - 1).c_str(), 1);
  EXPECT_EQ(env.TempFolder(), dir.path());
  EXPECT_EQ(env.GetEnv("TEMP") + "/", dir.path());
  ::setenv("TEMP", (dir / "missing").c_str(), 1);
  EXPECT_NE(env.TempFolder(), dir / "missing/");
  EXPECT_EQ(env.TempFolder().back(), '/');
  if (old_temp) {
    ::setenv("TEMP", saved.c_str(), 1);
  } else {
    ::unsetenv("TEMP");
  }
}

TEST(EnvironmentTest, ClockRandomStaysInRange) {
  ClockRandom random;
  for (int i = 0; i < 10000; ++i) {
    const double u = random.Uniform();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

}  // namespace
}  // namespace zelmar::platform
