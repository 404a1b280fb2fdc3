// BinaryWriter::WriteGathered: the pieces land one after another at the
// position, after what the writer still buffers, however many there are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/binary_file.h"
#include "platform/testing/temp_dir.h"

namespace zelmar::platform {
namespace {

TEST(GatheredWriteTest, PiecesFollowOneAnotherAfterWhatIsBuffered) {
  testing::TempDir dir;
  const std::string path = dir / "b";
  // More pieces than one system call takes, of varied lengths, some empty.
  std::vector<std::string> pieces;
  std::string joined;
  for (int i = 0; i < 2500; ++i) {
    pieces.push_back(std::string(static_cast<std::size_t>(i % 7), static_cast<char>(i)));
    joined += pieces.back();
  }
  BinaryWriter writer(path, 64);
  writer.Write(1, "head");  // still in the buffer when the pieces go out
  writer.WriteGathered(11, pieces);
  writer.WriteGathered(5, std::vector<std::string>{"gap", "!"});  // back, into the gap
  writer.Write(11 + static_cast<std::int64_t>(joined.size()), "tail");
  writer.Close();
  EXPECT_TRUE(testing::ReadAll(path) == std::string("headgap!\0\0", 10) + joined + "tail");
}

}  // namespace
}  // namespace zelmar::platform
