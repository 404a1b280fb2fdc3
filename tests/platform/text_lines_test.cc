// Line reading across buffer refills: every mix of terminators and line
// lengths reads back the same whatever the buffer's size, and AppendLine
// gathers lines in one text as a batch does; lines written in bulk.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "platform/text_file.h"

namespace zelmar::platform {
namespace {

using Strings = std::vector<std::string>;

// A file of `count` lines of random lengths (some empty, some far longer
// than a small buffer) ending at random in "\r\n", "\r" or "\n", the last one
// sometimes without a terminator; the lines are returned in `lines`. (An
// empty line after a lone "\r" never ends in "\n", and an unterminated last
// line is never empty: either would read as something else.)
std::string MixedLines(unsigned seed, int count, Strings& lines) {
  std::mt19937 random(seed);
  const char* const terminators[] = {"\r\n", "\r", "\n"};
  std::string file;
  bool after_cr = false;
  for (int i = 0; i < count; ++i) {
    const std::size_t length = random() % 4 == 0 ? random() % 3000 : random() % 40;
    std::string line(length, '\0');
    for (char& c : line) c = static_cast<char>('A' + random() % 26);
    lines.push_back(line);
    file += line;
    const bool last = i + 1 == count;
    if (last && !line.empty() && random() % 2 == 0) break;
    const char* terminator = terminators[random() % 3];
    if (after_cr && line.empty() && terminator[0] == '\n') terminator = "\r";
    file += terminator;
    after_cr = terminator[0] == '\r' && terminator[1] == '\0';
  }
  return file;
}

TEST(TextLinesTest, MixedTerminatorsReadBackWhateverTheBufferSize) {
  testing::TempDir dir;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    Strings expected;
    const std::string path = dir.Write("t", MixedLines(seed, 400, expected));
    for (std::size_t buffer : {2, 3, 17, 1024, 256 * 1024}) {
      TextReader reader(path, buffer);
      Strings lines;
      std::string line;
      while (reader.ReadLine(line)) lines.push_back(line);
      EXPECT_EQ(lines, expected) << "seed " << seed << ", buffer " << buffer;
    }
  }
}

TEST(TextLinesTest, AppendLineKeepsWhatTheTextHeldAndLimitsEachLineOnItsOwn) {
  testing::TempDir dir;
  const std::string path = dir.Write("t", "abc\r\n\r\n" + std::string(50, 'x') + "\nlast");
  TextReader reader(path, 8);
  reader.set_max_line_length(10);
  std::string text = "kept|";
  Strings sizes;
  for (;;) {
    const std::size_t before = text.size();
    if (!reader.AppendLine(text)) break;
    sizes.push_back(std::to_string(text.size() - before));
  }
  EXPECT_EQ(sizes, (Strings{"3", "0", "11", "4"}));
  EXPECT_EQ(text, "kept|abc" + std::string(11, 'x') + "last");
  EXPECT_EQ(text.size(), 5u + 3 + 11 + 4);
}

TEST(TextLinesTest, WriteLinesFollowsWhatIsBufferedInOrder) {
  testing::TempDir dir;
  const std::string path = dir / "t";
  // More lines than one gathered write takes, of varied lengths.
  std::vector<std::string> lines;
  std::string expected = "header\r\n";
  for (int i = 0; i < 3000; ++i) {
    lines.push_back(std::string(static_cast<std::size_t>(i % 50), 'a' + i % 26) + "\r\n");
    expected += lines.back();
  }
  TextWriter writer(path, 64);
  writer.WriteLine("header");
  writer.WriteLines(lines);
  writer.WriteLine("tail");
  writer.Close();
  EXPECT_TRUE(testing::ReadAll(path) == expected + "tail\r\n");
}

}  // namespace
}  // namespace zelmar::platform
