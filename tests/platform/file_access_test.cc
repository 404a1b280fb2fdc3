/*
 * Tests the file layer: BinaryReader and BinaryWriter take 1-based byte positions and a buffer
 * size, where 0 means every call goes straight to the file; TextReader and TextWriter handle
 * lines. Text lines are written with CRLF and read back with any of the usual terminators.
 * Failures are thrown as RunError, carrying a number.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/binary_file.h"
#include "platform/run_error.h"
#include "platform/testing/temp_dir.h"
#include "platform/text_file.h"

namespace zelmar::platform {
namespace {

using testing::ReadAll;

class FileAccessTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

// A 4-byte buffer makes reads cross block edges and jump backwards; Read returns how many bytes it
// filled, fewer near the end, and 0 past it.
TEST_F(FileAccessTest, BinaryReadsAtOneBasedPositionsAndShortAtTheEnd) {
  const std::string path = dir_.Write("f", "0123456789");
  BinaryReader reader(path, 4);  // a small block so reads cross it
  char out[6] = {};
  EXPECT_EQ(reader.Read(1, std::span(out, 3)), 3u);
  EXPECT_EQ(std::string(out, 3), "012");
  EXPECT_EQ(reader.Read(4, std::span(out, 3)), 3u);
  EXPECT_EQ(std::string(out, 3), "345");
  EXPECT_EQ(reader.Read(2, std::span(out, 6)), 6u);  // back, larger than the block
  EXPECT_EQ(std::string(out, 6), "123456");
  // Bytes 8 to 10 are the last three, so only 3 of the 6 are filled.
  EXPECT_EQ(reader.Read(8, std::span(out, 6)), 3u);
  EXPECT_EQ(std::string(out, 3), "789");
  EXPECT_EQ(reader.Read(20, std::span(out, 6)), 0u);
  EXPECT_EQ(reader.Length(), 10);
}

// The final file is position 1 "Z", positions 2 to 11 "long piece", which covers the zero gap left
// at 11, and positions 12 to 14 "end".
TEST_F(FileAccessTest, BinaryWritesKeepTheRestOfTheFile) {
  const std::string path = dir_.Write("f", "0123456789");
  {
    BinaryWriter writer(path, 4);
    writer.Write(3, "ab");
    writer.Write(5, "cd");          // continues the previous write
    writer.Write(1, "Z");           // goes back
    writer.Write(12, "end");        // past the end: a zero byte fills the gap
    writer.Write(2, "long piece");  // larger than the buffer
    writer.Close();
  }
  EXPECT_EQ(ReadAll(path), std::string("Zlong piece") + "end");
  {
    // With the default buffer, the bytes are written when the writer is destroyed; only positions
    // 1 and 2 change.
    BinaryWriter writer(path);
    writer.Write(1, "XY");
  }  // flushed on destruction, never truncated
  EXPECT_EQ(ReadAll(path), std::string("XYong piece") + "end");
  // Writing at 3 into a new file leaves positions 1 and 2 as zero bytes.
  BinaryWriter gap(dir_ / "g");
  gap.Write(3, "x");
  gap.Close();
  EXPECT_EQ(ReadAll(dir_ / "g"), std::string("\0\0x", 3));
}

// Without a buffer every read and write goes straight to the file: nothing
// is served from an earlier read or held back from a later look.
TEST_F(FileAccessTest, UnbufferedReadsAndWritesReachTheFileAtOnce) {
  const std::string path = dir_.Write("f", "0123456789");
  BinaryReader reader(path, 0);
  BinaryWriter writer(path, 0);
  char out[4] = {};
  EXPECT_EQ(reader.Read(1, std::span(out, 2)), 2u);
  EXPECT_EQ(std::string(out, 2), "01");
  writer.Write(3, "ab");
  EXPECT_EQ(ReadAll(path), "01ab456789");  // before any Flush or Close
  EXPECT_EQ(reader.Read(3, std::span(out, 4)), 4u);
  EXPECT_EQ(std::string(out, 4), "ab45");
  // Position 10 is the last byte, so 1 byte comes back; a zero-length read at 11 returns 0.
  EXPECT_EQ(reader.Read(10, std::span(out, 4)), 1u);
  EXPECT_EQ(reader.Read(11, std::span(out, 0)), 0u);
  writer.Close();
}

TEST_F(FileAccessTest, SequentialPiecesRoundTrip) {
  std::string content;
  // Casting i × 7 to char gives every byte value, CR, LF and zero among them, so any translation
  // or truncation would show.
  for (int i = 0; i < 100000; ++i) content += static_cast<char>(i * 7);
  const std::string in = dir_.Write("in", content);
  BinaryReader reader(in);
  BinaryWriter writer(dir_ / "out");
  char piece[777];
  // 100000 bytes are 128 full 777-byte pieces and a last piece of 544 bytes, which `n` carries
  // into the write.
  for (std::int64_t pos = 1; pos <= static_cast<std::int64_t>(content.size()); pos += 777) {
    const std::size_t n = reader.Read(pos, piece);
    writer.Write(pos, std::string_view(piece, n));
  }
  writer.Close();
  EXPECT_EQ(ReadAll(dir_ / "out"), content);
}

TEST_F(FileAccessTest, TextLinesEndInCrLf) {
  const std::string path = dir_ / "t";
  // The line is far longer than the 1024-byte buffer, so both reader and writer must span many
  // refills.
  const std::string long_line(20032, 'A');
  {
    TextWriter writer(path, 1024);
    writer.WriteLine("first");
    writer.WriteLine("");
    writer.WriteLine(long_line);
    writer.Close();
  }
  EXPECT_EQ(ReadAll(path), "first\r\n\r\n" + long_line + "\r\n");
  TextReader reader(path, 1024);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "first");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, long_line);
  // EndOfFile is already true after the last line, before ReadLine reports false.
  EXPECT_TRUE(reader.EndOfFile());
  EXPECT_FALSE(reader.ReadLine(line));
  // Opening for text writing truncates.
  TextWriter(path).Close();
  EXPECT_EQ(ReadAll(path), "");
}

TEST_F(FileAccessTest, TextReaderAcceptsOtherTerminatorsAndAnUnterminatedLastLine) {
  const std::string path = dir_.Write("t", "a\nb\rc\r\nd");
  // With 2-byte blocks the file splits as "a\n", "b\r", "c\r", "\nd": the lone "\r" and the CRLF
  // split across two blocks must both each end a single line.
  TextReader reader(path, 2);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(FileAccessTest, TextReaderKeepsNoMoreThanTheLimitOfALine) {
  const std::string path = dir_.Write("t", std::string(100000, 'x') + "\r\nshort\r\n");
  TextReader reader(path, 1024);
  // With a limit of 10 the line keeps 11 bytes, the rest up to its terminator is skipped, and the
  // next line reads whole.
  reader.set_max_line_length(10);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, std::string(11, 'x'));  // one past the limit tells it apart
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "short");
  EXPECT_FALSE(reader.ReadLine(line));
}

TEST_F(FileAccessTest, FailuresCarryTheClassicNumbers) {
  // Returns the RunError number from `action`, or 0 when nothing is thrown.
  auto number_of = [](auto&& action) {
    try {
      action();
    } catch (const RunError& e) {
      return static_cast<int>(e.number());
    }
    return 0;
  };
  EXPECT_EQ(number_of([&] { BinaryReader reader(dir_ / "missing"); }), 53);
  EXPECT_EQ(number_of([&] { TextReader reader(dir_ / "missing"); }), 53);
  EXPECT_EQ(number_of([&] { FileLength(dir_ / "missing"); }), 53);
  // A writer into a folder that does not exist fails with the same number as a missing file.
  EXPECT_EQ(number_of([&] { BinaryWriter writer(dir_ / "no/such/folder"); }), 53);
}

}  // namespace
}  // namespace zelmar::platform
