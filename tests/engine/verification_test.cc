/*
 * Encodes a 25000-byte source with a password by each method, then checks the outcome of
 * VerifyEncoded. The check decodes the result into a private folder under TEMP and compares the
 * decoded bytes with the source. The tests show that the folder has mode 0700 while it exists and
 * is gone afterwards. They also show that the result file is left untouched and that dialogs come
 * only from the decoding. SameContent, the byte comparison, is checked on its own.
 */
#include "engine/verification.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/run_error.h"
#include "process_fixture.h"

namespace zelmar::engine {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;
using Strings = std::vector<std::string>;

constexpr char kPassword[] = "\xCF\xE0\xF0\xEE\xEB\xFC";  // "Пароль" in Windows-1251

class VerificationTest : public ProcessFixture {
 protected:
  std::string Encode(std::int16_t method) {
    // Rewrite is 0, so an existing target would raise the overwrite question; the tests delete
    // each result before the next encoding.
    return Process(context_, kEncode, kPassword, method, source_, out_, 0, 0);
  }
  VerifyOutcome Verify(std::int16_t method, const std::string& result) {
    return VerifyEncoded(context_, kPassword, method, result, source_, 0);
  }
  // Every yield of the decoding records what TEMP holds, to show the
  // private folder while it exists.
  void WatchTemp() {
    // Replaces any earlier hook; the caller resets it to nullptr when done.
    t_.pump.on_yield = [this](long) {
      for (const std::string& entry : TempEntries()) {
        if (entry.rfind("zelmar-check.", 0) != 0) continue;
        struct stat info {};
        ASSERT_EQ(::stat((t_.temp_folder + entry).c_str(), &info), 0);
        // Keeps only the permission bits, so 0700 means read, write and search for the owner
        // alone.
        folder_modes_.push_back(info.st_mode & 0777);
      }
    };
  }

  std::string content_ = PseudoRandomBytes(25000, 4);
  // Declared after content_ because members are initialised in declaration order, and this write
  // needs content_ already filled.
  std::string source_ = t_.dir.Write("src/report.doc", content_);
  std::vector<unsigned> folder_modes_;
};

TEST_F(VerificationTest, EveryMethodVerifiesInAPrivateFolderThatGoes) {
  for (std::int16_t method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    const std::string result = Encode(method);
    ASSERT_FALSE(result.empty());
    const std::string encoded = ReadAll(result);
    folder_modes_.clear();
    WatchTemp();
    EXPECT_EQ(Verify(method, result), VerifyOutcome::kVerified);
    // A non-empty list proves the private folder existed at some yield.
    ASSERT_FALSE(folder_modes_.empty());
    for (unsigned mode : folder_modes_) EXPECT_EQ(mode, 0700u);
    EXPECT_EQ(TempEntries(), Strings{});
    EXPECT_EQ(ReadAll(result), encoded);
    EXPECT_EQ(t_.dialogs.shown.size(), 0u);
    EXPECT_EQ(state_.fail_count, 0);
    // Clearing the hook and deleting the result means the next method's encoding finds no existing
    // target.
    t_.pump.on_yield = nullptr;
    t_.fs.DeleteFile(result);
  }
}

TEST_F(VerificationTest, DamagedResultsFailTheDecodingAndChangedSourcesMismatch) {
  struct Case {
    const char* name;
    std::int16_t method;
    // Changes the result or the source after the encoding.
    std::function<void(const std::string& result, const std::string& source)> damage;
    VerifyOutcome outcome;
    Strings messages;  // shown by the decoding, never by the check itself
  };
  const auto flip_byte = [](std::size_t pos) {
    return [pos](const std::string& result, const std::string&) {
      std::string bytes = ReadAll(result);
      // Toggles between 'A' and 'B' so the byte always changes.
      bytes[pos] = bytes[pos] == 'A' ? 'B' : 'A';
      WriteAll(result, bytes);
    };
  };
  const auto change_source = [](const std::string&, const std::string& source) {
    WriteAll(source, PseudoRandomBytes(25000, 5));
  };
  const Case cases[] = {
      {"swap body", 1, flip_byte(100), VerifyOutcome::kDecodeFailed, {test_messages::kCrcError}},
      {"cipher header",
       2,
       flip_byte(10),
       VerifyOutcome::kDecodeFailed,
       {test_messages::kDecodingFailed}},
      {"combo header",
       3,
       flip_byte(10),
       VerifyOutcome::kDecodeFailed,
       {test_messages::kDecodingFailed}},
      // Method 2 carries no checksum: a block changed inside a line
      // deciphers to other bytes of the same length, and only the
      // comparison sees it.
      {"cipher line", 2, flip_byte(300), VerifyOutcome::kMismatch, {}},
      {"swap source", 1, change_source, VerifyOutcome::kMismatch, {}},
      {"combo source", 3, change_source, VerifyOutcome::kMismatch, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the source in case the previous case changed it.
    WriteAll(source_, content_);
    t_.dialogs.shown.clear();
    const std::string result = Encode(c.method);
    ASSERT_FALSE(result.empty());
    c.damage(result, source_);
    const std::string kept = ReadAll(result);
    EXPECT_EQ(Verify(c.method, result), c.outcome);
    EXPECT_EQ(t_.dialogs.Texts(), c.messages);
    EXPECT_EQ(TempEntries(), Strings{});
    // The check leaves the result to its caller.
    EXPECT_EQ(ReadAll(result), kept);
    t_.fs.DeleteFile(result);
  }
}

TEST_F(VerificationTest, CancelIsToldApartAndCounted) {
  const std::string result = Encode(3);
  // The yield counter runs on from the encoding, so the cancel falls on the verification's second
  // yield.
  t_.pump.cancel_at = t_.pump.yields + 2;
  EXPECT_EQ(Verify(3, result), VerifyOutcome::kCancelled);
  EXPECT_EQ(t_.dialogs.Texts(), Strings{test_messages::kCancelled});
  EXPECT_EQ(state_.fail_count, 1);
  EXPECT_EQ(TempEntries(), Strings{});
  // The cancelled check still leaves the result in place.
  EXPECT_TRUE(t_.fs.FileExists(result));
}

TEST_F(VerificationTest, AFolderThatCannotBeMadeIsARunErrorAndDecodesNothing) {
  const std::string result = Encode(1);
  // TEMP points at a folder that does not exist, so the private folder cannot be made.
  t_.env.vars["TEMP"] = t_.dir / "missing";
  const long yields = t_.pump.yields;
  EXPECT_THROW(Verify(1, result), platform::RunError);
  // An unchanged yield count shows that no decoding started.
  EXPECT_EQ(t_.pump.yields, yields);
  EXPECT_EQ(t_.dialogs.shown.size(), 0u);
}

TEST(SameContentTest, ComparesLengthAndEveryByteAcrossBlocks) {
  testing::TempDir dir;
  const std::string big = PseudoRandomBytes(200000, 1);
  std::string late_change = big;
  // One bit flipped at byte 150000 means that equal early bytes are not enough.
  late_change[150000] ^= 1;
  const std::string a = dir.Write("a", big);
  EXPECT_TRUE(SameContent(a, dir.Write("same", big)));
  EXPECT_FALSE(SameContent(a, dir.Write("late", late_change)));
  // Every byte but the last is equal, so only the length tells the files apart.
  EXPECT_FALSE(SameContent(a, dir.Write("short", big.substr(0, 199999))));
  EXPECT_TRUE(SameContent(dir.Write("e1", ""), dir.Write("e2", "")));
  // A missing second file throws instead of returning false.
  EXPECT_THROW(SameContent(a, dir / "none"), platform::RunError);
}

}  // namespace
}  // namespace zelmar::engine
