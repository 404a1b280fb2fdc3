/*
 * Exercises PosixFileSystem, OwnedFiles, the no-replace rename helpers, FileNameMax,
 * PosixEnvironment and ClockRandom against real files in temporary folders. Each TEST_F gets a
 * fresh TempDir and PosixFileSystem through the fixture. The loop over move methods and the racing
 * threads make their own TempDir per pass. Tests that check modes set the process umask before a
 * move and restore it afterward, since the expected bits depend on the mask. Folder listings taken
 * after each operation show that no temporary or partial file is left behind.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/no_replace_rename.h"
#include "platform/posix_environment.h"
#include "platform/posix_file_system.h"
#include "platform/run_error.h"
#include "platform/testing/temp_dir.h"
#include "platform/unique_file.h"

namespace zelmar::platform {
namespace {

using testing::ReadAll;

// Each test gets its own fixture instance, so folders and files never carry over between tests.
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
  // The path points inside the folder at a name that was never created.
  EXPECT_FALSE(fs_.FileExists(dir_ / "missing"));
}

TEST_F(FileSystemTest, CreateTextFileReplacesContent) {
  const std::string file = dir_.Write("probe", "old");
  // An existing file is truncated to zero length rather than refused.
  fs_.CreateTextFile(file);
  EXPECT_EQ(ReadAll(file), "");
}

TEST_F(FileSystemTest, CopyReplacesTheDestinationAndKeepsItsMode) {
  const std::string source = dir_.Write("s", "new content");
  const std::string target = dir_.Write("t", "old");
  // Mode 0640 differs from what a new file would get, so finding it afterwards shows the
  // destination's mode survives the copy.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs_.CopyFile(source, target);
  // Copying to a name that does not exist yet covers the creation path alongside replacement.
  fs_.CopyFile(source, dir_ / "fresh");
  EXPECT_EQ(ReadAll(target), "new content");
  EXPECT_EQ(ReadAll(dir_ / "fresh"), "new content");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The sorted listing holds exactly these three names, so neither copy left a temporary file.
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"fresh", "s", "t"}));
}

TEST_F(FileSystemTest, FailedCopyLeavesTheDestinationAsItWas) {
  const std::string target = dir_.Write("t", "keep me");
  // A missing source must throw before the target is touched.
  EXPECT_THROW(fs_.CopyFile(dir_ / "missing", target), RunError);
  // Renaming over a folder fails after the content was written.
  const std::string source = dir_.Write("s", "data");
  dir_.MakeDir("folder");
  // The destination is an existing folder: this must raise RunError rather than succeed quietly.
  EXPECT_THROW(fs_.CopyFile(source, dir_ / "folder"), RunError);
  EXPECT_EQ(ReadAll(target), "keep me");
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"folder", "s", "t"}));  // no partial copy
}

TEST_F(FileSystemTest, MoveGivesTheResultOrdinaryPermissions) {
  // With umask 022, a moved file with no destination gets 0666 & ~022 = 0644, even though its
  // source was 0600.
  const mode_t mask = ::umask(022);
  const std::string first = dir_.Write("first", "1");
  const std::string second = dir_.Write("second", "2");
  ASSERT_EQ(::chmod(first.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(second.c_str(), 0600), 0);
  const std::string kept = dir_.Write("kept", "old");
  ASSERT_EQ(::chmod(kept.c_str(), 0664), 0);
  fs_.MoveFile(first, dir_ / "new");
  // Moving onto an existing file keeps that file's 0664, not the source's 0600 or the umask
  // result.
  fs_.MoveFile(second, kept);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  EXPECT_EQ(ReadAll(kept), "2");
  // Both source names are gone; only the two destinations remain.
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"kept", "new"}));
}

TEST_F(FileSystemTest, DeleteRemovesReadOnlyFilesAndFailsOnMissingOnes) {
  const std::string file = dir_.Write("ro", "x");
  // Even at 0444 the file can be deleted, because unlinking depends on the folder's permissions,
  // not the file's.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  fs_.DeleteFile(file);
  EXPECT_FALSE(fs_.FileExists(file));
  // A second delete of the now missing file must throw, and specifically with kFileNotFound.
  try {
    fs_.DeleteFile(file);
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), ErrorNumber::kFileNotFound);
  }
}

TEST_F(FileSystemTest, UniqueFilesArePrivateAndNeverReuseAName) {
  // This file already holds the plain name; the unique names must avoid it and leave its content
  // alone.
  const std::string squatter = dir_.Write("base.tmp", "user data");
  std::string a;
  std::string b;
  {
    // Files still owned are deleted when `owned` leaves scope at the closing brace; Forget
    // releases b from that.
    OwnedFiles owned;
    a = owned.Create(dir_.path(), "base", ".tmp");
    b = owned.Create(dir_.path(), "base", ".tmp");
    EXPECT_NE(a, b);
    // The name starts with the folder path plus "base." and ends in ".tmp", with the unique part
    // between them.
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
  // Subtracting the folder path leaves the name's own length, which must fit in 255 even though
  // the base alone is 300.
  EXPECT_LE(long_name.size() - dir_.path().size(), 255u);
}

// Keeps the setuid, setgid and sticky bits too (mask 07777); a failed stat is reported with the
// path and yields 0 from the zeroed struct.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The no-replace move and both of its ways: whatever stands at the
// destination, a file or a folder, stays as it was, and so does the source.
TEST_F(FileSystemTest, NoReplaceMovesNeverReplace) {
  // Three ways of moving without replacing, each reduced to a bool; the two helpers count as
  // success only when they report kRenamed.
  const struct {
    const char* what;
    std::function<bool(const std::string&, const std::string&)> move;
  } ways[] = {
      {"file system",
       [&](const std::string& a, const std::string& b) { return fs_.MoveFileNoReplace(a, b); }},
      {"no-replace rename",
       [](const std::string& a, const std::string& b) {
         return RenameNoReplace(a, b) == RenameOutcome::kRenamed;
       }},
      {"link, then unlink",
       [](const std::string& a, const std::string& b) {
         return LinkThenUnlink(a, b) == RenameOutcome::kRenamed;
       }},
  };
  // Each way gets its own TempDir so the listings compare cleanly, and SCOPED_TRACE names the way
  // in any failure.
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    const testing::TempDir dir;
    const std::string source = dir.Write(".result.part", "new");
    const std::string taken = dir.Write("taken", "someone's");
    dir.MakeDir("folder");
    EXPECT_FALSE(way.move(source, taken));
    // A folder at the destination also blocks the move, even an empty one.
    EXPECT_FALSE(way.move(source, dir / "folder"));
    EXPECT_EQ(ReadAll(taken), "someone's");
    EXPECT_EQ(ReadAll(source), "new");
    EXPECT_TRUE(way.move(source, dir / "free"));
    EXPECT_EQ(ReadAll(dir / "free"), "new");
    // The source name is gone: a successful move leaves nothing at the old name.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"folder", "free", "taken"}));
  }
}

TEST_F(FileSystemTest, NoReplaceMoveGivesOrdinaryPermissions) {
  // umask 027 gives 0666 & ~027 = 0640 for the delivered file, unlike the source's 0600.
  const mode_t mask = ::umask(027);
  const std::string source = dir_.Write("private", "x");
  ASSERT_EQ(::chmod(source.c_str(), 0600), 0);
  const std::string taken = dir_.Write("taken", "");
  EXPECT_FALSE(fs_.MoveFileNoReplace(source, taken));
  EXPECT_EQ(ModeOf(source), 0600u);  // still private while it waits for a name
  EXPECT_TRUE(fs_.MoveFileNoReplace(source, dir_ / "delivered"));
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir_ / "delivered"), 0640u);
}

// Many movers, one name: exactly one wins, and every other keeps its file.
TEST_F(FileSystemTest, OneOfManySimultaneousMovesTakesAName) {
  // 8 threads race 50 times; repeating raises the chance that the moves really overlap.
  constexpr int kMovers = 8;
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) {
    const testing::TempDir dir;
    std::vector<std::string> sources;
    for (int i = 0; i < kMovers; ++i) {
      sources.push_back(dir.Write("part" + std::to_string(i), std::to_string(i)));
    }
    std::atomic<int> ready{0};
    // vector<char> rather than vector<bool>, so each thread writes its own byte and no packed word
    // is shared.
    std::vector<char> won(kMovers, 0);
    std::vector<std::thread> movers;
    for (int i = 0; i < kMovers; ++i) {
      // Each thread has its own PosixFileSystem, so only the target folder is shared.
      movers.emplace_back([&, i] {
        PosixFileSystem fs;
        // Spin barrier: each thread waits until all eight have counted in, so the moves start as
        // close together as possible.
        ++ready;
        while (ready < kMovers) std::this_thread::yield();
        won[i] = fs.MoveFileNoReplace(sources[i], dir / "result");
      });
    }
    for (std::thread& mover : movers) mover.join();
    int winners = 0;
    for (int i = 0; i < kMovers; ++i) {
      if (won[i]) {
        ++winners;
        // The result holds the winner's own number, so its content arrived intact.
        EXPECT_EQ(ReadAll(dir / "result"), std::to_string(i));
      } else {
        // Each loser still has its source with the original content.
        EXPECT_EQ(ReadAll(sources[i]), std::to_string(i));
      }
    }
    // ASSERT stops at the first bad round and reports which one it was.
    ASSERT_EQ(winners, 1) << "round " << round;
  }
}

// From another file system (a tmpfs, when /dev/shm is one) the file is
// copied beside the destination and takes its name in the same one step.
TEST_F(FileSystemTest, NoReplaceMoveAcrossFileSystems) {
  struct stat here {};
  struct stat shm {};
  // Skips unless /dev/shm exists, lies on another device (a different st_dev) and is writable.
  if (::stat(dir_.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 ||
      here.st_dev == shm.st_dev || ::access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second writable file system";
  }
  const std::string source = CreateUniqueFile("/dev/shm/", "zelmar-move", ".part");
  testing::WriteAll(source, "across");
  const std::string taken = dir_.Write("taken", "kept");
  // The mask is set only around the moves, so the delivered mode is 0666 & ~027 = 0640.
  const mode_t mask = ::umask(027);
  EXPECT_FALSE(fs_.MoveFileNoReplace(source, taken));
  EXPECT_EQ(ReadAll(taken), "kept");
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"taken"}));  // no copy left beside it
  EXPECT_EQ(ModeOf(source), 0600u);  // still private while it waits for a name
  EXPECT_TRUE(fs_.MoveFileNoReplace(source, dir_ / "moved"));
  ::umask(mask);
  EXPECT_EQ(ReadAll(dir_ / "moved"), "across");
  EXPECT_EQ(ModeOf(dir_ / "moved"), 0640u);
  // As with a rename, the source is gone after a move across file systems.
  EXPECT_FALSE(fs_.FileExists(source));
}

TEST_F(FileSystemTest, NameLimitComesFromTheFolder) {
  EXPECT_EQ(FileNameMax(dir_.path()), 255u);  // every file system the tests run on
  // When the folder is missing, the limit falls back to the system's NAME_MAX.
  EXPECT_EQ(FileNameMax(dir_ / "missing/"), static_cast<std::size_t>(NAME_MAX));
}

// Points TEMP at an existing folder and then at a missing one; TempFolder must not use the missing
// one and must still end in a slash.
TEST(EnvironmentTest, TempFolderFallsBackAndEndsInSlash) {
  testing::TempDir dir;
  PosixEnvironment env;
  const char* old_temp = std::getenv("TEMP");
  // The value is copied because setenv may invalidate the pointer getenv returned; it is restored
  // at the end.
  const std::string saved = old_temp ? old_temp : "";
  ::setenv("TEMP", dir.path().substr(0, dir.path().size() - 1).c_str(), 1);
  // dir.path() ends in '/' and TEMP was set without it, so TempFolder adds the slash back.
  EXPECT_EQ(env.TempFolder(), dir.path());
  // GetEnv returns the variable exactly as set, without the slash.
  EXPECT_EQ(env.GetEnv("TEMP") + "/", dir.path());
  ::setenv("TEMP", (dir / "missing").c_str(), 1);
  // A TEMP naming a folder that does not exist is not used.
  EXPECT_NE(env.TempFolder(), dir / "missing/");
  EXPECT_EQ(env.TempFolder().back(), '/');
  if (old_temp) {
    ::setenv("TEMP", saved.c_str(), 1);
  } else {
    ::unsetenv("TEMP");
  }
}

// 10000 draws, each of which must lie in the half-open range [0, 1).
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
