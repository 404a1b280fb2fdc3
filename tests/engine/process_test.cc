/*
 * Runs whole encode and decode jobs through Process on the fixture's test platform and checks the
 * files written, the tail record, the dialogs shown, the indicator calls, the event-pump yields
 * and the fail counter. Across these tests the encoded bytes follow one rule. Within each piece,
 * adjacent byte pairs swap. The text after the last "|" holds the extension, the byte sum times
 * 17, the piece length times 13, the size times 3 and a final 1. Encoded output goes to out_ and
 * decoded output to dec_, so one test can encode a file and then decode it.
 */
#include "engine/process.h"

#include <gtest/gtest.h>

#include "engine/piece_length.h"
#include "engine/swap_layout.h"
#include "platform/testing/test_platform.h"
#include "process_fixture.h"
#include "recording_indicators.h"

namespace zelmar::engine {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;
using Strings = std::vector<std::string>;

using test_messages::kCancelled;
using test_messages::kCrcError;
using test_messages::kDecodingFailed;

class ProcessTest : public ProcessFixture {
 protected:
  // Passes an empty password. With rewrite 0 an existing target raises the overwrite question;
  // with rewrite 1 it is replaced without asking, as the numbering test shows.
  std::string Run(std::int16_t type_work, const std::string& source, const std::string& folder,
                  std::int16_t method_name = 0, std::int16_t rewrite = 0, std::int16_t method = 1) {
    return Process(context_, type_work, "", method, source, folder, method_name, rewrite);
  }
  std::string Encode(const std::string& source, std::int16_t method_name = 0,
                     std::int16_t rewrite = 0) {
    return Run(kEncode, source, out_, method_name, rewrite);
  }
  std::string Decode(const std::string& source) { return Run(kDecode, source, dec_); }
};

TEST_F(ProcessTest, EncodesTheFiveByteExampleByteForByte) {
  const std::string users_file = t_.temp_folder + "a.tmp";
  WriteAll(users_file, "the user's own file");
  const std::string source = src_ + "a.txt";
  WriteAll(source, "abcde");

  // "abcde" with a piece of 5 swaps ab and cd and leaves the odd e, giving "badce". The sum 495 =
  // 97+98+99+100+101 is stored as 495*17 = 8415, and 65 = 5*13, 15 = 5*3.
  const std::string encoded = Encode(source);
  EXPECT_EQ(encoded, out_ + "a.zlm");
  EXPECT_EQ(ReadAll(encoded), "badce|.txt\\8415\\65\\15\\1");
  EXPECT_EQ(state_.crc_sum, 495);
  EXPECT_EQ(indicators_.calls, (Strings{"hide", "hide", "swap 1/5", "swap end", "mark"}));

  EXPECT_EQ(Decode(encoded), dec_ + "a.txt");
  EXPECT_EQ(ReadAll(dec_ + "a.txt"), "abcde");
  EXPECT_EQ(ReadAll(source), "abcde");
  EXPECT_EQ(ReadAll(users_file), "the user's own file");
  // Only the user's own file is left in the temp folder, so neither job leaves a file of its own
  // there.
  EXPECT_EQ(TempEntries(), Strings{"a.tmp"});
  EXPECT_EQ(t_.dialogs.shown.size(), 0u);
}

TEST_F(ProcessTest, DecodesHandMadeBodies) {
  struct Case {
    std::string file;
    std::string content;
  };
  // Worked checks of the multipliers: "abcdefghij" sums to 1015, 1015*17 = 17255, 52 = 4*13 and 30
  // = 10*3. With pieces of 3, "abc" becomes "bac" and "def" becomes "edf".
  const Case cases[] = {
      {"badcfehgji|.txt\\17255\\52\\30\\1", "abcdefghij"},  // pieces of 4
      {"bacedf|.txt\\10149\\39\\18\\1", "abcdef"},          // pieces of 3
      {"|.txt\\0\\0\\0\\1", ""},                            // an empty source
  };
  for (const Case& c : cases) {
    WriteAll(src_ + "x.zlm", c.file);
    // Rewrite 1 lets each case replace the previous case's x.txt without a question.
    EXPECT_EQ(Run(kDecode, src_ + "x.zlm", dec_, 0, 1), dec_ + "x.txt") << c.file;
    EXPECT_EQ(ReadAll(dec_ + "x.txt"), c.content);
  }
  EXPECT_EQ(t_.dialogs.shown.size(), 0u);
}

TEST_F(ProcessTest, RoundTripsAtBandEdgesAndStoresAPieceLengthOfTheBand) {
  // The sizes sit on both sides of the band edges of the piece-length draw, and 0 checks an empty
  // file.
  for (std::size_t size : {0, 1, 2, 9, 10, 19, 20, 21, 999, 102400, 102401}) {
    const std::string content = PseudoRandomBytes(size, static_cast<unsigned>(size));
    const std::string source = src_ + "f" + std::to_string(size) + ".bin";
    WriteAll(source, content);
    const std::string encoded = Encode(source);
    ASSERT_FALSE(encoded.empty()) << size;
    const std::string layout = ReadAll(encoded);
    // The whole file length is given, so content_size is counted back from the tail record.
    auto tail = ParseTailRecord(layout, static_cast<std::int64_t>(layout.size()));
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->content_size, static_cast<std::int64_t>(size));
    const PieceBand band = SwapPieceBand(static_cast<std::int64_t>(size));
    EXPECT_GE(tail->piece_len, band.lower) << size;
    EXPECT_LE(tail->piece_len, band.upper) << size;

    const std::string decoded = Decode(encoded);
    ASSERT_EQ(decoded, dec_ + "f" + std::to_string(size) + ".bin");
    EXPECT_EQ(ReadAll(decoded), content) << size;
  }
  EXPECT_EQ(t_.dialogs.shown.size(), 0u);
  // After all the runs, nothing is left in the temp folder.
  EXPECT_EQ(TempEntries(), Strings{});
}

// Files of many read blocks: every piece, the ones astride a block's end
// included, is exchanged on its own, and the checksum covers every byte.
TEST_F(ProcessTest, LargeFilesMatchAPieceByPieceExchange) {
  // The second size falls 13 bytes above 10485760, a band edge of the piece-length draw.
  for (std::size_t size : {std::size_t{3000001}, std::size_t{10485760 + 13}}) {
    const std::string content = PseudoRandomBytes(size, 11);
    WriteAll(src_ + "large.bin", content);
    // Rewrite 1 lets the second size replace large.zlm, and later large.bin, without a question.
    const std::string encoded = Run(kEncode, src_ + "large.bin", out_, 0, 1);
    ASSERT_FALSE(encoded.empty());
    const std::string layout = ReadAll(encoded);
    const auto tail = ParseTailRecord(layout, static_cast<std::int64_t>(layout.size()));
    ASSERT_TRUE(tail);
    const auto piece = static_cast<std::size_t>(tail->piece_len);
    std::string expected = content;
    std::uint64_t sum = 0;
    // Rebuilds the expected body and sum independently. Pairs swap inside each piece and an odd
    // last byte stays put. Only pieces of two or more bytes add to the sum, which the record
    // stores times 17.
    for (std::size_t start = 0; start < size; start += piece) {
      const std::size_t end = std::min(size, start + piece);
      for (std::size_t k = start; k + 1 < end; k += 2) std::swap(expected[k], expected[k + 1]);
      if (end - start < 2) continue;  // a 1-byte piece adds nothing
      for (std::size_t k = start; k < end; ++k) sum += static_cast<unsigned char>(content[k]);
    }
    // Compares only the first size bytes, the body, leaving the tail record out.
    EXPECT_TRUE(layout.compare(0, size, expected) == 0) << size << " piece " << piece;
    EXPECT_EQ(tail->crc_field, std::to_string(sum * 17));
    EXPECT_EQ(Run(kDecode, encoded, dec_, 0, 1), dec_ + "large.bin");
    EXPECT_TRUE(ReadAll(dec_ + "large.bin") == content) << size;
  }
}

TEST_F(ProcessTest, OneProgressStepPerFullPiece) {
  WriteAll(src_ + "p.txt", std::string(1000, 'x'));
  ASSERT_FALSE(Encode(src_ + "p.txt").empty());
  // Only piece_len is read from this record, so the length given need not be exact.
  const auto tail = ParseTailRecord(ReadAll(out_ + "p.zlm"), 1000 + 30);
  const long full = 1000 / tail->piece_len;
  long steps = 0;
  for (const std::string& call : indicators_.calls) steps += call.rfind("swap ", 0) == 0;
  // Example: with a piece of 30 there are 1000/30 = 33 full pieces, so 34 "swap " calls, and
  // ceil(1000/30) = 34 yields. The last partial piece yields but adds no step.
  EXPECT_EQ(steps, full + 1);  // the progress steps and the stage end
  EXPECT_EQ(indicators_.calls.back(), "mark");
  EXPECT_EQ(t_.pump.yields, (1000 + tail->piece_len - 1) / tail->piece_len);
}

TEST_F(ProcessTest, NamesCarryTheSuffixAndDecodingKeepsIt) {
  WriteAll(src_ + "report.doc", "content of the report");
  const std::string encoded = Encode(src_ + "report.doc", 1);
  // With method_name 1 and method 1 the suffix is added. Decoding keeps the suffix as part of the
  // name and takes the extension back from the record.
  EXPECT_EQ(encoded, out_ + "report (_без_пароля_).zlm");
  EXPECT_EQ(Decode(encoded), dec_ + "report (_без_пароля_).doc");

  // No extension, no trailing dot: notes -> notes.zlm -> notes, with every
  // method (the extension comes from the tail record or the header).
  WriteAll(src_ + "notes", "no extension");
  for (std::int16_t method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    // Every method uses the password "pw". Rewrite 1 lets each method replace the files left by
    // the one before.
    ASSERT_EQ(Process(context_, kEncode, "pw", method, src_ + "notes", out_, 0, 1),
              out_ + "notes.zlm");
    EXPECT_EQ(Process(context_, kDecode, "pw", method, out_ + "notes.zlm", dec_, 0, 1),
              dec_ + "notes");
    EXPECT_EQ(ReadAll(dec_ + "notes"), "no extension");
  }

  WriteAll(src_ + "отчёт.док", "кириллица");
  // A Cyrillic base name and extension come back unchanged.
  EXPECT_EQ(Decode(Encode(src_ + "отчёт.док")), dec_ + "отчёт.док");
}

TEST_F(ProcessTest, AnExistingTargetIsOverwrittenOrNumbered) {
  WriteAll(src_ + "report.doc", "new");
  WriteAll(out_ + "report.zlm", "old");
  // Answers are used in order. The first encoding finds report.zlm, is told No and writes
  // report_1.zlm. The second's suffixed name does not exist yet, so no question is asked. The
  // third finds that name, is told No and numbers from the plain base, giving report_2.zlm. The
  // fourth is told Yes.
  t_.dialogs.yes_no_answers = {false, false, true};
  EXPECT_EQ(Encode(src_ + "report.doc"), out_ + "report_1.zlm");
  EXPECT_EQ(Encode(src_ + "report.doc", 1), out_ + "report (_без_пароля_).zlm");
  EXPECT_EQ(Encode(src_ + "report.doc", 1), out_ + "report_2.zlm");  // numbered: no suffix
  EXPECT_EQ(ReadAll(out_ + "report.zlm"), "old");
  EXPECT_EQ(Encode(src_ + "report.doc"), out_ + "report.zlm");  // Yes
  EXPECT_NE(ReadAll(out_ + "report.zlm"), "old");
  EXPECT_EQ(Encode(src_ + "report.doc", 0, 1), out_ + "report.zlm");  // no question
  EXPECT_EQ(t_.dialogs.Texts(),
            (Strings{"Целевой файл " + out_ + "report.zlm существует на диске, переписать?",
                     "Целевой файл " + out_ +
                         "report (_без_пароля_).zlm существует на диске, "
                         "переписать?",
                     "Целевой файл " + out_ + "report.zlm существует на диске, переписать?"}));
}

TEST_F(ProcessTest, NeverReplacesTheSourceOrAFolder) {
  // The source sits in out_ under the very name the encoding would choose, and data_1.zlm is a
  // folder. Numbering therefore moves on to data_2.zlm, even with rewrite 1 and without a
  // question.
  const std::string source = out_ + "data.zlm";
  WriteAll(source, "precious");
  t_.dir.MakeDir("out/data_1.zlm");
  EXPECT_EQ(Run(kEncode, source, out_, 0, 1), out_ + "data_2.zlm");
  EXPECT_EQ(ReadAll(source), "precious");
  EXPECT_EQ(t_.dialogs.shown.size(), 0u);
}

TEST_F(ProcessTest, CancelAtAYieldCleansUpAndCounts) {
  const std::string content = PseudoRandomBytes(5000, 1);
  WriteAll(src_ + "c.bin", content);
  ASSERT_FALSE(Encode(src_ + "c.bin").empty());
  for (std::int16_t type_work : {kEncode, kDecode}) {
    t_.dialogs.shown.clear();
    t_.cancel.requested = false;
    t_.pump.yields = 0;
    // The third yield requests the cancel, and the job stops there.
    t_.pump.cancel_at = 3;
    // Encoding goes to a fresh folder so that out_/c.zlm stays as the input of the decode pass.
    const std::string target = type_work == kEncode ? t_.dir.MakeDir("enc") : dec_;
    const std::string input = type_work == kEncode ? src_ + "c.bin" : out_ + "c.zlm";
    EXPECT_EQ(Run(type_work, input, target), "");
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kCancelled});
    EXPECT_EQ(t_.pump.yields, 3);
    EXPECT_EQ(indicators_.calls.back(), "clear");
    ExpectNothingLeft(target);
  }
  // Each cancelled run adds one to the fail counter.
  EXPECT_EQ(state_.fail_count, 2);
  EXPECT_EQ(ReadAll(src_ + "c.bin"), content);
}

TEST_F(ProcessTest, ADamagedBodyFailsTheChecksum) {
  WriteAll(src_ + "d.bin", PseudoRandomBytes(3000, 2));
  const std::string encoded = Encode(src_ + "d.bin");
  const std::string intact = ReadAll(encoded);
  std::string changed = intact;
  // One copy has a changed byte inside the body; the other loses a byte, which shifts every later
  // piece.
  changed[1234] = static_cast<char>(changed[1234] + 1);
  std::string shorter = intact;
  shorter.erase(100, 1);
  for (const std::string& damaged : {changed, shorter}) {
    WriteAll(encoded, damaged);
    EXPECT_EQ(Decode(encoded), "");
    ExpectNothingLeft(dec_);
  }
  EXPECT_EQ(t_.dialogs.Texts(), (Strings{kCrcError, kCrcError}));
  EXPECT_EQ(indicators_.calls.back(), "mark");
  // A checksum failure is shown but not counted, unlike a cancel or an unreadable record.
  EXPECT_EQ(state_.fail_count, 0);
}

TEST_F(ProcessTest, UnreadableRecordsFailTheDecoding) {
  const std::string cases[] = {
      "",                            // empty file
      "abcdef\\1\\2\\3\\1",          // no "|"
      "abc|.txt\\8415",              // fewer than three fields
      "abc|.txt\\294\\0\\9\\1",      // piece length 0 with a body
      "abc|.txt\\294\\13013\\9\\1",  // piece length 1001, beyond the buffer
      "abc|./x\\294\\39\\9\\1",      // an extension that leaves the folder
  };
  for (const std::string& file : cases) {
    WriteAll(src_ + "bad.zlm", file);
    EXPECT_EQ(Decode(src_ + "bad.zlm"), "") << file;
    ExpectNothingLeft(dec_);
  }
  // Each unreadable record gives the same dialog and adds one count.
  EXPECT_EQ(t_.dialogs.Texts(), Strings(std::size(cases), kDecodingFailed));
  EXPECT_EQ(state_.fail_count, static_cast<std::int16_t>(std::size(cases)));
}

TEST_F(ProcessTest, RunTimeErrorsAreReportedUnderProcess) {
  // The piece-length field "x" is not a decimal number.
  WriteAll(src_ + "n.zlm", "abc|.txt\\294\\x\\9\\1");
  EXPECT_EQ(Decode(src_ + "n.zlm"), "");
  WriteAll(src_ + "m.zlm", "bac|.txt\\294\\39");  // no size field
  EXPECT_EQ(Decode(src_ + "m.zlm"), "");
  // A missing source, and below a missing destination folder, also end as run-time errors.
  EXPECT_EQ(Decode(src_ + "missing.zlm"), "");
  WriteAll(src_ + "ok.txt", "abcdef");
  EXPECT_EQ(Run(kDecode, Encode(src_ + "ok.txt"), t_.dir / "no-folder/"), "");
  EXPECT_EQ(t_.dialogs.Texts(),
            (Strings{"Ошибка функции Process №13, 'Несоответствие типа', строка 21",
                     "Ошибка функции Process №9, 'Индекс выходит за пределы допустимого "
                     "диапазона', строка 28",
                     "Ошибка функции Process №53, 'Файл не найден', строка 3",
                     "Ошибка функции Process №53, 'Файл не найден', строка 5"}));
  // Run-time errors show their own message and are not added to fail_count.
  EXPECT_EQ(state_.fail_count, 0);
  ExpectNothingLeft(dec_);  // no decoded content left in TEMP either
}

}  // namespace
}  // namespace zelmar::engine
