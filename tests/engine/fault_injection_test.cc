// Jobs that meet a failing disk or a source that changes under them: each
// reports the fault, and leaves the source as it was, a file that stood at
// the target untouched, TEMP empty and no hidden part file behind.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "engine/process.h"
#include "file_size_limit.h"
#include "platform/testing/test_platform.h"
#include "process_fixture.h"

namespace zelmar::engine {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;

const std::string kPassword = "\xEF\xE0\xF0\xEE\xEB\xFC";  // "пароль" in Windows-1251
const std::string kDiskFull = "Ошибка функции Process №61, 'Диск заполнен', строка ";
const std::string kPastEnd = "Ошибка функции Process №62, 'Ввод за концом файла', строка ";
const std::string kDenied = "Ошибка функции Process №70, 'Доступ запрещен', строка ";

// The files of a folder with their content.
using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const std::string& folder) {
  Snapshot files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename()] = ReadAll(entry.path());
  }
  return files;
}

// Makes a folder read-only for this process while it lives: its permission
// bits, or, for root, whom they do not stop, a read-only bind mount of it.
// made() is false when neither can be had.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& folder) : folder_(folder) {
    if (::geteuid() != 0) {
      made_ = ::chmod(folder.c_str(), 0555) == 0;
      return;
    }
    mounted_ = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
    made_ = mounted_ && ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                                nullptr) == 0;
  }
  ~ReadOnlyFolder() {
    if (mounted_) {
      ::umount2(folder_.c_str(), MNT_DETACH);
    } else {
      ::chmod(folder_.c_str(), 0755);
    }
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool made() const { return made_; }

 private:
  std::string folder_;
  bool mounted_ = false;
  bool made_ = false;
};

class FaultInjectionTest : public ProcessFixture {
 protected:
  FaultInjectionTest() {
    WriteAll(source_, content_);
    for (std::int16_t method : {1, 2, 3}) {
      const std::string encoded = Run(kEncode, method, source_, out_);
      encoded_[method] = out_ + "m" + std::to_string(method) + ".zlm";
      std::filesystem::rename(encoded, encoded_[method]);
    }
    // What stands at each target, which the jobs below may replace
    // (Check_rewrite) but only with a complete result.
    WriteAll(target_ + "big.zlm", "an older result");
    WriteAll(target_ + "m1.bin", "an older result");
    WriteAll(target_ + "m2.bin", "an older result");
    WriteAll(target_ + "m3.bin", "an older result");
    before_ = Take(target_);
    t_.dialogs.shown.clear();
    t_.pump.yields = 0;
  }

  std::string Run(std::int16_t type_work, std::int16_t method, const std::string& source,
                  const std::string& folder) {
    return Process(context_, type_work, kPassword, method, source, folder, 0, 1);
  }

  // The source, when `source_intact`, and the target folder as they were;
  // nothing left in TEMP; no failure counted (none of these is a failed
  // decoding).
  void ExpectNothingChanged(bool source_intact = true) {
    if (source_intact) {
      EXPECT_TRUE(ReadAll(source_) == content_);
    }
    EXPECT_TRUE(Take(target_) == before_);
    EXPECT_EQ(TempEntries(), Strings{});
    EXPECT_EQ(state_.fail_count, 0);
  }

  const std::string content_ = PseudoRandomBytes(600000, 21);
  const std::string source_ = src_ + "big.bin";
  const std::string target_ = t_.dir.MakeDir("target");
  std::map<std::int16_t, std::string> encoded_;
  Snapshot before_;
};

// The stage that writes tells which disk filled: the swap stage (25) and
// cipher decoding (34) write TEMP with Method 3, the destination otherwise;
// cipher encoding (45) writes the destination.
TEST_F(FaultInjectionTest, AFullDiskInTempOrTheDestination) {
  const struct {
    const char* what;
    std::int16_t type_work;
    std::int16_t method;
    rlim_t limit;
    const char* step;
  } cases[] = {
      {"destination, method 1 encoding", kEncode, 1, 200000, "25"},
      {"destination, method 2 encoding", kEncode, 2, 200000, "45"},
      // Above the swap layout in TEMP, below the cipher layout it becomes.
      {"destination, method 3 encoding", kEncode, 3, 900000, "45"},
      {"TEMP, method 3 encoding", kEncode, 3, 200000, "25"},
      {"destination, method 1 decoding", kDecode, 1, 200000, "25"},
      {"destination, method 2 decoding", kDecode, 2, 200000, "34"},
      {"TEMP, method 3 decoding", kDecode, 3, 200000, "34"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t_.dialogs.shown.clear();
    const std::string source = c.type_work == kEncode ? source_ : encoded_[c.method];
    {
      const FileSizeLimit limit(c.limit);
      EXPECT_EQ(Run(c.type_work, c.method, source, target_), "");
    }
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kDiskFull + c.step});
    ExpectNothingChanged();
  }
}

TEST_F(FaultInjectionTest, AReadOnlyDestinationFailsBeforeAnyWork) {
  const ReadOnlyFolder read_only(target_);
  if (!read_only.made()) GTEST_SKIP() << "cannot make a folder read-only here";
  for (std::int16_t method : {1, 2, 3}) {
    for (std::int16_t type_work : {kEncode, kDecode}) {
      SCOPED_TRACE(std::to_string(method) + (type_work == kEncode ? " encoding" : " decoding"));
      t_.dialogs.shown.clear();
      t_.pump.yields = 0;
      const std::string source = type_work == kEncode ? source_ : encoded_[method];
      EXPECT_EQ(Run(type_work, method, source, target_), "");
      // The hidden part file cannot be made: the job stops at once.
      EXPECT_EQ(t_.dialogs.Texts(), Strings{kDenied + "5"});
      EXPECT_EQ(t_.pump.yields, 0);
      ExpectNothingChanged();
    }
  }
}

// A write-protected file at the target is refused when it is to be
// replaced, after the work; root may write to it, so only for others.
TEST_F(FaultInjectionTest, AWriteProtectedTargetIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes to write-protected files";
  ASSERT_EQ(::chmod((target_ + "big.zlm").c_str(), 0444), 0);
  EXPECT_EQ(Run(kEncode, 1, source_, target_), "");
  EXPECT_EQ(t_.dialogs.Texts(), Strings{kDenied + "11"});
  ExpectNothingChanged();
}

// A source cut short while it is read: at a piece after the first block
// (the swap stage reads 256 KiB ahead) or after the first batch (the cipher
// stage reads 32 pieces ahead).
TEST_F(FaultInjectionTest, ASourceThatShrinksIsARunTimeError) {
  const struct {
    std::int16_t method;
    const char* step;
  } cases[] = {{1, "24"}, {2, "43"}, {3, "24"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    WriteAll(source_, content_);
    t_.dialogs.shown.clear();
    t_.pump.yields = 0;
    t_.pump.on_yield = [&](long n) {
      if (n == 5) std::filesystem::resize_file(source_, 300000);
    };
    EXPECT_EQ(Run(kEncode, c.method, source_, target_), "");
    EXPECT_GT(t_.pump.yields, 5);
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kPastEnd + c.step});
    ExpectNothingChanged(false);
  }
  // Method 1 decodes its source straight: one cut short is no checksum
  // failure but the same run-time error.
  t_.dialogs.shown.clear();
  t_.pump.yields = 0;
  t_.pump.on_yield = [&](long n) {
    if (n == 5) std::filesystem::resize_file(encoded_[1], 300000);
  };
  EXPECT_EQ(Run(kDecode, 1, encoded_[1], target_), "");
  EXPECT_EQ(t_.dialogs.Texts(), Strings{kPastEnd + "24"});
  ExpectNothingChanged(false);
}

// A source that grows while it is read is encoded at the length it had when
// the job began.
TEST_F(FaultInjectionTest, ASourceThatGrowsIsEncodedAtItsFirstLength) {
  for (std::int16_t method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    WriteAll(source_, content_);
    t_.pump.yields = 0;
    t_.pump.on_yield = [&](long n) {
      if (n == 5) WriteAll(source_, content_ + std::string(50000, 'g'));
    };
    const std::string encoded = Run(kEncode, method, source_, out_);
    ASSERT_EQ(encoded, out_ + "big.zlm");
    ASSERT_EQ(std::filesystem::file_size(source_), content_.size() + 50000);
    t_.pump.on_yield = nullptr;
    ASSERT_EQ(Run(kDecode, method, encoded, dec_), dec_ + "big.bin");
    EXPECT_TRUE(ReadAll(dec_ + "big.bin") == content_);
  }
  EXPECT_EQ(t_.dialogs.Texts(), Strings{});
}

}  // namespace
}  // namespace zelmar::engine
