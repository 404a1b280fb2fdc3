// Process with Method 2 and 3: the cipher layout it writes, what decoding
// rejects, and cancelling inside the cipher stages.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "cipher/aes_functions.h"
#include "engine/process.h"
#include "engine/swap_layout.h"
#include "file_size_limit.h"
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
const std::string kPassword = "\xEF\xE0\xF0\xEE\xEB\xFC";  // "пароль" in Windows-1251

// Builds one file line as the tests expect Method 2 to write it, encrypting with kPassword and
// then hex-encoding; used to forge headers and pieces.
std::string Line(std::string_view text) {
  return cipher::Str2Hex(cipher::strEncrypt(text, kPassword));
}

// The lines of a file that ends in "\r\n" (checked).
Strings Lines(const std::string& file) {
  // Splits on "\r\n"; trailing bytes without their CR LF fail the expectation and are dropped.
  Strings lines;
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t end = file.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without its CR LF";
    if (end == std::string::npos) break;
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Every line, the last included, gets its "\r\n", so Join(Lines(f)) gives back a well-formed f.
std::string Join(const Strings& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

class CipherStagesTest : public ProcessFixture {
 protected:
  std::string Run(std::int16_t type_work, std::int16_t method, const std::string& source,
                  const std::string& folder, const std::string& password = kPassword) {
    // Returns the result's path, or an empty string when the job fails.
    return Process(context_, type_work, password, method, source, folder, 0, 1);
  }
  // Encodes `content` as src/name with `method`; returns the encoded path.
  std::string Encode(const std::string& name, const std::string& content, std::int16_t method) {
    WriteAll(src_ + name, content);
    return Run(kEncode, method, src_ + name, out_);
  }
};

TEST_F(CipherStagesTest, OneHeaderAndOneLinePerPieceOfTenThousandBytes) {
  for (std::size_t size : {0, 1, 27, 28, 9999, 10000, 10001, 20000}) {
    const std::string content = PseudoRandomBytes(size, static_cast<unsigned>(size));
    const std::string encoded = Encode("f.bin", content, 2);
    ASSERT_EQ(encoded, out_ + "f.zlm");
    const Strings lines = Lines(ReadAll(encoded));
    // One header line plus one line per started 10000 bytes: 0 bytes gives the header alone, 10001
    // gives 1 + 2 = 3 lines.
    ASSERT_EQ(lines.size(), 1 + (size + 9999) / 10000) << size;
    EXPECT_EQ(cipher::strDecrypt(cipher::Hex2Str(lines[0]), kPassword),
              "\\bin\\" + std::to_string(size) + "\\2\\10000\\1");
    for (std::size_t k = 1; k < lines.size(); ++k) {
      const std::size_t piece = std::min<std::size_t>(10000, size - (k - 1) * 10000);
      // A line is two hex digits per byte of the piece plus 4 bytes, rounded up to 32-byte units:
      // 10000 bytes give (10004 + 31) / 32 = 313 units, 313 × 64 = 20032 digits.
      EXPECT_EQ(lines[k].size(), 64 * ((piece + 4 + 31) / 32)) << size << " line " << k;
    }
    for (const std::string& line : lines) {
      // Digits are written in upper case only.
      EXPECT_EQ(line.find_first_not_of("0123456789ABCDEF"), std::string::npos) << size;
    }
    if (size == 10000) {
      EXPECT_EQ(lines[1].size(), 20032u);
    }

    // Every size, 0 included, must decode back to the same bytes.
    ASSERT_EQ(Run(kDecode, 2, encoded, dec_), dec_ + "f.bin") << size;
    EXPECT_TRUE(ReadAll(dec_ + "f.bin") == content) << size;
  }
  EXPECT_EQ(t_.dialogs.Texts(), Strings{});
  EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
}

// For Method 3 the header keeps the source's extension and size, while the data lines, decrypted
// and joined, form a swap layout whose tail record repeats them.
TEST_F(CipherStagesTest, MethodThreeWrapsTheSwapLayoutUnderTheSourcesHeader) {
  const std::string content = PseudoRandomBytes(25000, 9);
  const std::string encoded = Encode("отчёт.док", content, 3);
  ASSERT_EQ(encoded, out_ + "отчёт.zlm");
  const Strings lines = Lines(ReadAll(encoded));
  // The extension is stored in Windows-1251, the size is the source's.
  EXPECT_EQ(cipher::strDecrypt(cipher::Hex2Str(lines[0]), kPassword),
            "\\\xE4\xEE\xEA\\25000\\3\\10000\\1");
  // Joining the decrypted pieces in order rebuilds the whole layout.
  std::string layout;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    layout += cipher::strDecrypt(cipher::Hex2Str(lines[k]), kPassword);
  }
  const auto tail = ParseTailRecord(layout, static_cast<std::int64_t>(layout.size()));
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->content_size, 25000);
  EXPECT_EQ(tail->stored_ext, "\xE4\xEE\xEA");
  // The pieces are cut from the layout, so their count follows its length, not the source's 25000.
  EXPECT_EQ(lines.size(), 1 + (layout.size() + 9999) / 10000);

  EXPECT_EQ(Run(kDecode, 3, encoded, dec_), dec_ + "отчёт.док");
  EXPECT_TRUE(ReadAll(dec_ + "отчёт.док") == content);
  EXPECT_EQ(t_.dialogs.Texts(), Strings{});
}

TEST_F(CipherStagesTest, ProgressAndYieldsFollowTheSlots) {
  const std::string encoded = Encode("p.bin", PseudoRandomBytes(20000, 4), 2);
  EXPECT_EQ(indicators_.calls, (Strings{"hide", "hide", "mark", "cipher 0/20000",
                                        "cipher 10000/20000", "cipher 20000/20000", "cipher end"}));
  EXPECT_EQ(t_.pump.yields, 5);  // two pieces read, three slots written

  indicators_.calls.clear();
  t_.pump.yields = 0;
  ASSERT_FALSE(Run(kDecode, 2, encoded, dec_).empty());
  // The total is the file's byte count: a 64-digit header line and two 20032-digit lines, each
  // with its CR LF, give 66 + 2 × 20034 = 40134, and progress grows by 20032 per data line.
  const std::string length = std::to_string(66 + 2 * 20034);
  EXPECT_EQ(indicators_.calls, (Strings{"hide", "cipher 20032/" + length, "cipher 40064/" + length,
                                        "cipher end", "hide", "mark"}));
  EXPECT_EQ(t_.pump.yields, 3);  // one per line

  indicators_.calls.clear();
  // An empty source writes no pieces, so no progress steps precede the end.
  ASSERT_FALSE(Encode("e.bin", "", 2).empty());
  EXPECT_EQ(indicators_.calls, (Strings{"hide", "hide", "mark", "cipher end"}));
}

// A damaged copy of a good file and the method it is decoded with.
struct Damage {
  const char* what;
  std::int16_t encoded_with;
  std::int16_t decoded_with;
  // Applied to the lines of a good encoding before it is written back.
  std::function<void(Strings&)> change;  // on the lines of the file
  const char* message;
};

TEST_F(CipherStagesTest, DamagedOrMismatchedFilesAreRejected) {
  // Toggles a hex digit: '0' becomes '1' and any other digit '0', so the line always changes.
  const auto digit = [](Strings& lines, std::size_t line, std::size_t at) {
    char& c = lines[line][at];
    c = c == '0' ? '1' : '0';
  };
  // Only a flip inside a Method 3 piece decrypts cleanly and is caught by the inner layout's CRC;
  // every other change is refused in the cipher stage with kDecodingFailed.
  const Damage cases[] = {
      {"method 2 decoded as 3", 2, 3, [](Strings&) {}, kDecodingFailed},
      {"method 3 decoded as 2", 3, 2, [](Strings&) {}, kDecodingFailed},
      {"method 2 decoded as 1", 2, 1, [](Strings&) {}, kDecodingFailed},
      {"method 3 decoded as 1", 3, 1, [](Strings&) {}, kDecodingFailed},
      {"a digit of the length field", 2, 2, [&](Strings& l) { digit(l, 2, 3); }, kDecodingFailed},
      {"a digit of a full piece's last block", 2, 2,
       [&](Strings& l) { digit(l, 1, l[1].size() - 10); }, kDecodingFailed},
      {"a digit of the header", 2, 2, [&](Strings& l) { digit(l, 0, 10); }, kDecodingFailed},
      {"a digit inside a method 3 piece", 3, 3, [&](Strings& l) { digit(l, 1, 5000); }, kCrcError},
      {"a lower-case non-digit", 2, 2, [](Strings& l) { l[1][100] = 'g'; }, kDecodingFailed},
      {"a truncated line", 2, 2, [](Strings& l) { l[1].resize(l[1].size() - 2); }, kDecodingFailed},
      {"a line cut by a block", 2, 2, [](Strings& l) { l[1].resize(l[1].size() - 64); },
       kDecodingFailed},
      {"a last line cut short", 2, 2, [](Strings& l) { l.back().resize(64); }, kDecodingFailed},
      {"a missing last line", 2, 2, [](Strings& l) { l.pop_back(); }, kDecodingFailed},
      {"an empty line between pieces", 2, 2, [](Strings& l) { l.insert(l.begin() + 2, ""); },
       kDecodingFailed},
      {"an empty line in method 3", 3, 3, [](Strings& l) { l.insert(l.begin() + 2, ""); },
       kDecodingFailed},
      {"an empty line after the header", 2, 2, [](Strings& l) { l.insert(l.begin() + 1, ""); },
       kDecodingFailed},
      {"an empty last line", 3, 3, [](Strings& l) { l.push_back(""); }, kDecodingFailed},
      {"pieces in another order", 2, 2, [](Strings& l) { std::swap(l[1], l.back()); },
       kDecodingFailed},
      {"a line twice", 2, 2, [](Strings& l) { l.insert(l.begin() + 1, l[1]); }, kDecodingFailed},
      {"two lines run together", 2, 2,
       [](Strings& l) {
         // The second piece's line is merged into the first, leaving one over-long line and one
         // fewer line.
         l[1] += l[2];
         l.erase(l.begin() + 2);
       },
       kDecodingFailed},
      {"an endless line", 2, 2, [](Strings& l) { l[1] += std::string(4 << 20, '0'); },
       kDecodingFailed},
  };
  const std::string content = PseudoRandomBytes(25000, 5);
  for (const Damage& c : cases) {
    t_.dialogs.shown.clear();
    // A fresh encoding per case, as the previous case damaged its file in place.
    const std::string encoded = Encode("d.bin", content, c.encoded_with);
    ASSERT_FALSE(encoded.empty());
    Strings lines = Lines(ReadAll(encoded));
    c.change(lines);
    WriteAll(encoded, Join(lines));
    EXPECT_EQ(Run(kDecode, c.decoded_with, encoded, dec_), "") << c.what;
    EXPECT_EQ(t_.dialogs.Texts(), Strings{c.message}) << c.what;
    ExpectNothingLeft(dec_);
  }
}

TEST_F(CipherStagesTest, WrongPasswordsFailOnTheHeader) {
  const std::string encoded = Encode("w.bin", PseudoRandomBytes(30000, 6), 3);
  // The same word in UTF-8 has other bytes than the Windows-1251 kPassword, and the last one
  // differs only in its final byte.
  for (const std::string password : {"", "пароль", "\xEF\xE0\xF0\xEE\xEB\xFD"}) {
    t_.pump.yields = 0;
    EXPECT_EQ(Run(kDecode, 3, encoded, dec_, password), "");
    EXPECT_EQ(t_.pump.yields, 1);  // the header line only
  }
  EXPECT_EQ(t_.dialogs.Texts(), Strings(3, kDecodingFailed));
  // Each refused decoding adds one to fail_count.
  EXPECT_EQ(state_.fail_count, 3);
  ExpectNothingLeft(dec_);
}

TEST_F(CipherStagesTest, EmptyFilesAreRejectedByEveryMethod) {
  WriteAll(src_ + "e.zlm", "");
  for (std::int16_t method : {1, 2, 3}) {
    EXPECT_EQ(Run(kDecode, method, src_ + "e.zlm", dec_), "") << method;
  }
  EXPECT_EQ(t_.dialogs.Texts(), Strings(3, kDecodingFailed));
  ExpectNothingLeft(dec_);
}

// Forged headers over a 10000-byte piece: a piece length of 0, negative, non-numeric, over 10000
// or shorter than the stored piece, a size the pieces do not fill, or an extension with a slash
// are refused; a non-numeric method or size and a header of four fields end in error-trap
// messages.
TEST_F(CipherStagesTest, HeadersThatPlaceNothingSafelyAreRejected) {
  const std::string piece = Line(std::string(10000, 'x'));
  const struct {
    std::string header;
    Strings data;
    std::string message;
  } cases[] = {
      {"\\bin\\10000\\2\\0\\1", {piece}, kDecodingFailed},
      {"\\bin\\10000\\2\\-10000\\1", {piece}, kDecodingFailed},
      {"\\bin\\10000\\2\\x\\1", {piece}, kDecodingFailed},
      {"\\bin\\10000\\2\\20000\\1", {piece}, kDecodingFailed},
      {"\\bin\\10000\\2\\5000\\1", {piece}, kDecodingFailed},  // a piece longer than that
      {"\\bin\\15000\\2\\10000\\1", {Line("short"), piece}, kDecodingFailed},
      {"\\b/n\\10000\\2\\10000\\1", {piece}, kDecodingFailed},
      {"\\bin\\10000\\2\\10000", {piece}, ""},  // five fields are enough
      {"\\bin\\10000\\2",
       {piece},
       "Ошибка функции Process №9, 'Индекс выходит за пределы "
       "допустимого диапазона', строка 33"},
      {"\\bin\\10000\\two\\10000\\1",
       {piece},
       "Ошибка функции Process №13, 'Несоответствие типа', строка 33"},
      {"\\bin\\size\\2\\10000\\1",
       {piece},
       "Ошибка функции Process №13, 'Несоответствие типа', строка 36"},
  };
  for (const auto& c : cases) {
    t_.dialogs.shown.clear();
    Strings lines{Line(c.header)};
    lines.insert(lines.end(), c.data.begin(), c.data.end());
    WriteAll(src_ + "h.zlm", Join(lines));
    const std::string decoded = Run(kDecode, 2, src_ + "h.zlm", dec_);
    EXPECT_EQ(decoded.empty(), !c.message.empty()) << c.header;
    EXPECT_EQ(t_.dialogs.Texts(), c.message.empty() ? Strings{} : Strings{c.message}) << c.header;
    // A successful decode leaves its file, removed so the next case starts with dec_ empty.
    if (!decoded.empty()) std::remove(decoded.c_str());
    ExpectNothingLeft(dec_);
  }
}

TEST_F(CipherStagesTest, LowerCaseDigitsAndAMissingLastLineEndAreRead) {
  const std::string content = PseudoRandomBytes(12345, 8);
  std::string file = ReadAll(Encode("l.bin", content, 2));
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Drops the final "\r\n", so the last line has no line end.
  file.resize(file.size() - 2);
  WriteAll(out_ + "l.zlm", file);
  EXPECT_EQ(Run(kDecode, 2, out_ + "l.zlm", dec_), dec_ + "l.bin");
  EXPECT_TRUE(ReadAll(dec_ + "l.bin") == content);
}

TEST_F(CipherStagesTest, CancelInsideTheCipherStagesCleansUpAndCounts) {
  const std::string content = PseudoRandomBytes(25000, 10);
  const std::string m2 = Encode("c2.bin", content, 2);
  const std::string m3 = Encode("c3.bin", content, 3);
  t_.pump.yields = 0;
  // A full Method 3 encoding in a folder of its own, counting its yields so one case can cancel at
  // the very last one.
  ASSERT_FALSE(Run(kEncode, 3, src_ + "c3.bin", t_.dir.MakeDir("count")).empty());
  const long m3_encode_yields = t_.pump.yields;
  const struct {
    std::int16_t type_work;
    std::int16_t method;
    std::string source;
    long cancel_at;
  } cases[] = {
      {kEncode, 2, src_ + "c2.bin", 1},                 // reading the first piece
      {kEncode, 2, src_ + "c2.bin", 4},                 // writing the second
      {kEncode, 2, src_ + "c2.bin", 6},                 // writing the last
      {kEncode, 3, src_ + "c3.bin", m3_encode_yields},  // the cipher stage's last yield
      {kDecode, 2, m2, 1},                              // the header line
      {kDecode, 2, m2, 4},                              // the last line
      {kDecode, 3, m3, 2},                              // cipher decoding, before the swap
  };
  const std::string target = t_.dir.MakeDir("target");
  const Strings before = t_.dir.List(out_);
  state_.fail_count = 0;
  for (const auto& c : cases) {
    t_.dialogs.shown.clear();
    t_.cancel.requested = false;
    t_.pump.yields = 0;
    t_.pump.cancel_at = c.cancel_at;
    EXPECT_EQ(Run(c.type_work, c.method, c.source, target), "") << c.cancel_at;
    // The job stops at the yield that asked to cancel, with no yield after it.
    EXPECT_EQ(t_.pump.yields, c.cancel_at);
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kCancelled});
    // The last indicator call clears them after a cancel.
    EXPECT_EQ(indicators_.calls.back(), "clear");
    EXPECT_EQ(t_.dir.List(target), Strings{});
    EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
  }
  // Each of the seven cancelled jobs adds one to fail_count.
  EXPECT_EQ(state_.fail_count, static_cast<std::int16_t>(std::size(cases)));
  // No cancelled encoding touched the results already in out_.
  EXPECT_EQ(t_.dir.List(out_), before);
  EXPECT_TRUE(ReadAll(src_ + "c2.bin") == content);
}

// Threads of this process now.
std::size_t ThreadCount() {
  // Counts the entries of /proc/self/task, one per thread of the process on Linux.
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// Content of many pieces, so that several batches are in flight at once and
// the worker threads are busy whenever the caller's thread yields.
const std::string& LargeContent() {
  // 1500000 bytes make 150 pieces of 10000; static, so it is built once for all tests.
  static const std::string content = PseudoRandomBytes(1500000, 11);
  return content;
}

TEST_F(CipherStagesTest, CancelWithBatchesInFlightStopsAtOnceAndLeavesNothing) {
  const std::string m2 = Encode("big2.bin", LargeContent(), 2);
  const std::string m3 = Encode("big3.bin", LargeContent(), 3);
  ASSERT_FALSE(m2.empty());
  ASSERT_FALSE(m3.empty());
  // Taken before any cancel, so each case can check its worker threads have ended by the time
  // Process returns.
  const std::size_t threads = ThreadCount();
  // 150 pieces: 150 yields for the pieces read, 151 for the slots written.
  const struct {
    std::int16_t type_work;
    std::int16_t method;
    std::string source;
    long cancel_at;
  } cases[] = {
      {kEncode, 2, src_ + "big2.bin", 1},    // before any batch
      {kEncode, 2, src_ + "big2.bin", 40},   // the second batch, the first being ciphered
      {kEncode, 2, src_ + "big2.bin", 129},  // a slot written, three batches behind it
      {kEncode, 2, src_ + "big2.bin", 250},  // among the last slots
      {kEncode, 2, src_ + "big2.bin", 301},  // the empty last slot
      {kDecode, 2, m2, 2},                   // the first data line
      {kDecode, 2, m2, 100},                 // batches on both threads
      {kDecode, 2, m2, 151},                 // the last line
      {kDecode, 3, m3, 120},
  };
  const std::string target = t_.dir.MakeDir("target");
  for (const auto& c : cases) {
    t_.dialogs.shown.clear();
    t_.cancel.requested = false;
    t_.pump.yields = 0;
    t_.pump.cancel_at = c.cancel_at;
    EXPECT_EQ(Run(c.type_work, c.method, c.source, target), "") << c.cancel_at;
    EXPECT_EQ(t_.pump.yields, c.cancel_at);
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kCancelled}) << c.cancel_at;
    EXPECT_EQ(ThreadCount(), threads) << c.cancel_at;
    ExpectNothingLeft(target);
  }
  t_.pump.cancel_at = 0;
  t_.cancel.requested = false;
  // After all the cancels a full Method 3 decoding still works and leaves no extra thread.
  ASSERT_EQ(Run(kDecode, 3, m3, dec_), dec_ + "big3.bin");
  EXPECT_TRUE(ReadAll(dec_ + "big3.bin") == LargeContent());
  EXPECT_EQ(ThreadCount(), threads);
}

TEST_F(CipherStagesTest, AFaultyLineBehindFullBatchesFailsWhereItStands) {
  const std::string encoded = Encode("f.bin", LargeContent(), 2);
  Strings lines = Lines(ReadAll(encoded));
  // A header and 150 data lines.
  ASSERT_EQ(lines.size(), 151u);
  lines[100][3] = lines[100][3] == '0' ? '1' : '0';  // the length field of piece 100
  WriteAll(encoded, Join(lines));
  indicators_.calls.clear();
  EXPECT_EQ(Run(kDecode, 2, encoded, dec_), "");
  EXPECT_EQ(t_.dialogs.Texts(), Strings{kDecodingFailed});
  ExpectNothingLeft(dec_);
  // Progress went up to the line before and no further.
  const std::string length = std::to_string(ReadAll(encoded).size());
  Strings steps;
  for (const std::string& call : indicators_.calls) {
    if (call.starts_with("cipher ")) steps.push_back(call);
  }
  // One step for each of the 99 good lines before the faulty one, 99 × 20032 digits in all.
  ASSERT_EQ(steps.size(), 99u);
  EXPECT_EQ(steps.back(), "cipher " + std::to_string(99 * 20032) + "/" + length);
}

// FileSizeLimit caps the size of files the process may write, so the writer thread's write fails;
// for an encoding, 2 MiB lies between the 1.5 MB input and roughly 150 × 20034 ≈ 3 MB of hex
// lines.
TEST_F(CipherStagesTest, AWriteFailureOnTheWriterThreadGoesThroughTheErrorTrap) {
  const std::string m2 = Encode("w2.bin", LargeContent(), 2);
  const std::string m3 = Encode("w3.bin", LargeContent(), 3);
  const std::string full = "Ошибка функции Process №61, 'Диск заполнен', строка ";
  const struct {
    std::int16_t type_work;
    std::int16_t method;
    std::string source;
    rlim_t limit;  // above the input of the failing stage, below its output
    std::string message;
  } cases[] = {
      {kEncode, 2, src_ + "w2.bin", 2 << 20, full + "45"},
      {kEncode, 3, src_ + "w3.bin", 2 << 20, full + "45"},
      {kDecode, 2, m2, 512 << 10, full + "34"},
      {kDecode, 3, m3, 512 << 10, full + "34"},
  };
  const std::string target = t_.dir.MakeDir("target");
  const std::size_t threads = ThreadCount();
  for (const auto& c : cases) {
    t_.dialogs.shown.clear();
    {
      // Scoped so the limit is lifted before the checks that follow.
      FileSizeLimit limit(c.limit);
      EXPECT_EQ(Run(c.type_work, c.method, c.source, target), "") << c.message;
    }
    EXPECT_EQ(t_.dialogs.Texts(), Strings{c.message});
    EXPECT_EQ(ThreadCount(), threads);
    ExpectNothingLeft(target);
  }
  // These error-trap failures leave fail_count at 0, unlike cancels and refused decodings.
  EXPECT_EQ(state_.fail_count, 0);
}

TEST_F(CipherStagesTest, AnInputThatShrinksWhileBatchesAreInFlightEndsInTheErrorTrap) {
  const std::string source = src_ + "s.bin";
  WriteAll(source, LargeContent());
  const std::size_t threads = ThreadCount();
  // Cut at yield 40, among the second batch's pieces: the third batch's
  // read comes up short while the first two are with the workers.
  t_.pump.on_yield = [&](long n) {
    // 400000 bytes keep exactly the first 40 pieces.
    if (n == 40) std::filesystem::resize_file(source, 400000);
  };
  const std::string target = t_.dir.MakeDir("target");
  EXPECT_EQ(Run(kEncode, 2, source, target), "");
  EXPECT_EQ(t_.dialogs.Texts(),
            Strings{"Ошибка функции Process №62, 'Ввод за концом файла', строка 43"});
  // The workers holding the first two batches have ended too.
  EXPECT_EQ(ThreadCount(), threads);
  ExpectNothingLeft(target);
}

// A small tmpfs mounted for the test's lifetime; mounted() is false where
// the test may not mount (not root, or no mount namespace of its own).
class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& folder, const char* size) : folder_(folder) {
    const std::string options = std::string("size=") + size;
    // mount needs privileges, so failure only leaves mounted_ false.
    mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallTmpfs() {
    // MNT_DETACH unmounts even when something still holds a file on it.
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  // Not copyable, so only one object can unmount the folder.
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

TEST_F(CipherStagesTest, AFullFileSystemIsReportedByTheErrorTrapWithNothingLeft) {
  const std::string encoded = Encode("t.bin", LargeContent(), 2);
  const std::string disk = t_.dir.MakeDir("disk");
  // 1 MiB is below what either stage writes: about 3 MB of hex lines when encoding, 1.5 MB of
  // content when decoding.
  SmallTmpfs tmpfs(disk, "1m");
  if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  // TEMP and the destination both on it, so whichever the stage writes
  // fills it.
  const std::string temp = disk + "temp/";
  const std::string target = disk + "target/";
  std::filesystem::create_directory(temp);
  std::filesystem::create_directory(target);
  // TEMP is redirected onto the tmpfs for the rest of the test.
  t_.env.vars["TEMP"] = temp;
  const std::string full = "Ошибка функции Process №61, 'Диск заполнен', строка ";
  EXPECT_EQ(Run(kEncode, 2, src_ + "t.bin", target), "");
  EXPECT_EQ(Run(kDecode, 2, encoded, target), "");
  // The same messages as under a file size limit.
  EXPECT_EQ(t_.dialogs.Texts(), (Strings{full + "45", full + "34"}));
  EXPECT_EQ(t_.dir.List(temp), Strings{});
  EXPECT_EQ(t_.dir.List(target), Strings{});
}

}  // namespace
}  // namespace zelmar::engine
