/*
 * Checks the tail record that closes an encoded file, the parsing of its numbers, how extensions
 * are stored and read back, and the names given to targets. Run-time errors are checked by their
 * number through ErrorNumberOf.
 */
#include "engine/swap_layout.h"

#include <gtest/gtest.h>

#include "engine/naming.h"
#include "engine/stored_extension.h"
#include "platform/run_error.h"

namespace zelmar::engine {
namespace {

// Returns the number of the RunError that action throws, or 0 if action returns normally. Any
// other exception passes through.
int ErrorNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::RunError& e) {
    return static_cast<int>(e.number());
  }
  return 0;
}

TEST(TailRecordTest, WritesTheExampleRecord) {
  // 8415 = 495*17, 65 = 5*13 and 15 = 5*3. An empty extension still writes the dot.
  EXPECT_EQ(MakeTailRecord("txt", 495, 5, 5), "|.txt\\8415\\65\\15\\1");
  EXPECT_EQ(MakeTailRecord("", 0, 0, 0), "|.\\0\\0\\0\\1");
}

TEST(TailRecordTest, ReadsTheTextAfterTheLastBar) {
  // "|" and "\" inside the body do not disturb the record.
  const std::string file = "a|b\\c\\d|.txt\\8415\\65\\15\\1";
  // The record starts after the last "|", so bars and backslashes earlier in the file belong to
  // the body. content_size 7 is the length before that bar.
  auto tail = ParseTailRecord(file, static_cast<std::int64_t>(file.size()));
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->stored_ext, "txt");
  EXPECT_EQ(tail->piece_len, 5);
  EXPECT_EQ(tail->crc_field, "8415");
  EXPECT_EQ(tail->size_field, "15");
  EXPECT_EQ(tail->content_size, 7);
  // Only the last bytes were given: the size counts from the file length.
  auto far = ParseTailRecord(".txt|.doc\\0\\66\\0\\1", 1000);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->stored_ext, "doc");
  EXPECT_EQ(far->piece_len, 5);  // 66 / 13 = 5.08
  // 13 is the length of the text after the bar and 1 is the bar itself; the size field plays no
  // part in content_size.
  EXPECT_EQ(far->content_size, 1000 - 13 - 1);
}

TEST(TailRecordTest, RejectsTailsWithoutBarOrFields) {
  EXPECT_FALSE(ParseTailRecord(".txt\\8415\\65\\15\\1", 18));
  EXPECT_FALSE(ParseTailRecord("abc|.txt\\8415", 13));
  EXPECT_FALSE(ParseTailRecord("", 0));
  // With enough fields but a non-numeric piece field, the parser throws error 13 instead of
  // returning nothing.
  EXPECT_EQ(ErrorNumberOf([] { ParseTailRecord("abc|.txt\\1\\x\\9\\1", 16); }), 13);
}

TEST(TailRecordTest, PieceLengthRoundsHalfToEven) {
  // 6.5 * 13 = 84.5 -> 6 ; 7.5 * 13 = 97.5 -> 8
  EXPECT_EQ(ParseTailRecord("|.\\0\\84.5\\0\\1", 14)->piece_len, 6);
  EXPECT_EQ(ParseTailRecord("|.\\0\\97.5\\0\\1", 14)->piece_len, 8);
}

TEST(TailRecordTest, NumbersAreDecimalOnly) {
  EXPECT_EQ(ParseTailNumber(" 42 "), 42);
  EXPECT_EQ(ParseTailNumber("+7"), 7);
  // Inner spaces, CR and LF are removed before parsing.
  EXPECT_EQ(ParseCleanedTailNumber("84 1\r\n5"), 8415);
  for (const char* bad : {"", " ", "x", "0x10", "inf", "nan", "1e999", "12a"}) {
    EXPECT_EQ(ErrorNumberOf([&] { ParseTailNumber(bad); }), 13) << bad;
  }
}

TEST(StoredExtensionTest, StoresWindows1251AndReadsItBack) {
  EXPECT_EQ(ToStoredExtension("txt"), "txt");
  EXPECT_EQ(ToStoredExtension("док"), "\xE4\xEE\xEA");
  EXPECT_EQ(FromStoredExtension("\xE4\xEE\xEA"), "док");
  // Not representable: kept as UTF-8 and recognised on the way back.
  EXPECT_EQ(ToStoredExtension("日本"), "日本");
  EXPECT_EQ(FromStoredExtension("日本"), "日本");
  // Field separators never enter the record.
  EXPECT_EQ(ToStoredExtension("a\\b|c"), "a_b_c");
  // Nothing that leaves the destination folder comes out.
  EXPECT_EQ(FromStoredExtension("/etc"), std::nullopt);
  // An embedded NUL also yields no extension.
  EXPECT_EQ(FromStoredExtension(std::string("a\0b", 3)), std::nullopt);
}

TEST(NamingTest, SuffixOnlyWhenEncodingWithMethodName) {
  // With third argument 0 and method_name 1, each method adds its own suffix; method_name 0 adds
  // none.
  EXPECT_EQ(TargetName("/o/", "report", 0, 1, 1, "zlm"), "/o/report (_без_пароля_).zlm");
  EXPECT_EQ(TargetName("/o/", "report", 0, 2, 1, "zlm"), "/o/report (_с_паролем_).zlm");
  EXPECT_EQ(TargetName("/o/", "report", 0, 3, 1, "zlm"), "/o/report (_комбо_).zlm");
  EXPECT_EQ(TargetName("/o/", "report", 0, 3, 0, "zlm"), "/o/report.zlm");
  // With third argument 1 no suffix is added, even with method_name 1.
  EXPECT_EQ(TargetName("/o/", "report (_с_паролем_)", 1, 2, 1, "doc"),
            "/o/report (_с_паролем_).doc");
  // A name without an extension comes back without a trailing dot.
  EXPECT_EQ(TargetName("/o/", "notes", 1, 1, 0, ""), "/o/notes");
  // NumberedName puts "_" and the number before the extension, and writes no dot when the
  // extension is empty.
  EXPECT_EQ(NumberedName("/o/", "report", 2, "zlm"), "/o/report_2.zlm");
  EXPECT_EQ(NumberedName("/o/", "notes", 1, ""), "/o/notes_1");
}

}  // namespace
}  // namespace zelmar::engine
