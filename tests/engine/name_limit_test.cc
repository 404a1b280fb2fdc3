// Names near the file system's limit (255 bytes here): a result's name that
// cannot be made stops the job before any work with a message of its own;
// the private names of the job's own files are shortened instead.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/naming.h"
#include "engine/process.h"
#include "platform/testing/test_platform.h"
#include "platform/unique_file.h"
#include "process_fixture.h"

namespace zelmar::engine {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;

const std::string kPassword = "\xEF\xE0\xF0\xEE\xEB\xFC";  // "пароль" in Windows-1251
const std::string kTooLong = "Слишком длинное имя файла: ";

class NameLimitTest : public ProcessFixture {
 protected:
  NameLimitTest() {
    if (platform::FileNameMax(out_) != 255) ADD_FAILURE() << "the cases assume 255-byte names";
  }
};

TEST_F(NameLimitTest, AnEncodedNameThatCannotBeMadeStopsBeforeAnyWork) {
  const std::string content = PseudoRandomBytes(20000, 51);
  const struct {
    const char* what;
    std::string name;  // of the source
    std::int16_t method;
    std::int16_t method_name;
    std::int16_t rewrite;
    bool taken;            // the first choice exists already
    std::string too_long;  // the name refused; "" when the job delivers
  } cases[] = {
      // 251 + ".zlm" is 255; its hidden part file and TEMP files are longer
      // and shortened.
      {"a result of 255 bytes", std::string(251, 'a') + ".bin", 3, 0, 0, false, ""},
      {"one byte over", std::string(252, 'b') + ".c", 1, 0, 0, false,
       std::string(252, 'b') + ".zlm"},
      {"the method's suffix", std::string(240, 'c') + ".bin", 3, 1, 0, false,
       std::string(240, 'c') + " (_комбо_).zlm"},
      {"the numbered name a taken one needs", std::string(250, 'd') + ".bin", 2, 0, 0, true,
       std::string(250, 'd') + "_1.zlm"},
      {"a taken one replaced", std::string(250, 'e') + ".bin", 2, 0, 1, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(out_);
    std::filesystem::create_directory(out_);
    const std::string base = c.name.substr(0, c.name.rfind('.'));
    if (c.taken) WriteAll(out_ + base + ".zlm", "an earlier result");
    WriteAll(src_ + c.name, content);
    t_.dialogs.shown.clear();
    t_.pump.yields = 0;
    // The check the window and zelmar-cli make before they ask for a
    // password gives the same answer as the job.
    EXPECT_EQ(TooLongEncodedName(t_.fs, src_ + c.name, out_, c.method, c.method_name, c.rewrite),
              c.too_long.empty() ? "" : out_ + c.too_long);
    const std::string result = Process(context_, kEncode, kPassword, c.method, src_ + c.name, out_,
                                       c.method_name, c.rewrite);
    if (c.too_long.empty()) {
      ASSERT_FALSE(result.empty()) << t_.dialogs.Texts()[0];
      EXPECT_EQ(t_.dir.List(out_), Strings{base + ".zlm"});
      ASSERT_EQ(Process(context_, kDecode, kPassword, c.method, result, dec_, 0, 1), dec_ + c.name);
      EXPECT_TRUE(ReadAll(dec_ + c.name) == content);
      std::filesystem::remove(dec_ + c.name);
    } else {
      EXPECT_EQ(result, "");
      EXPECT_EQ(t_.dialogs.Texts(), Strings{kTooLong + out_ + c.too_long});
      EXPECT_EQ(t_.pump.yields, 0);
      EXPECT_EQ(t_.dir.List(out_), c.taken ? Strings{base + ".zlm"} : Strings{});
    }
    EXPECT_EQ(TempEntries(), Strings{});
    EXPECT_TRUE(ReadAll(src_ + c.name) == content);
  }
  EXPECT_EQ(state_.fail_count, 0);
}

// The name a decoding gives comes from the stored extension, which the file
// holds: it is checked as soon as the header (or the tail record) is read.
TEST_F(NameLimitTest, ADecodedNameThatCannotBeMadeStopsAtTheHeader) {
  const std::string ext(250, 'e');
  WriteAll(src_ + "a." + ext, "content");
  for (std::int16_t method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    const std::string encoded =
        Process(context_, kEncode, kPassword, method, src_ + "a." + ext, out_, 0, 1);
    ASSERT_EQ(encoded, out_ + "a.zlm");
    // 252 bytes back: a name that fits.
    ASSERT_EQ(Process(context_, kDecode, kPassword, method, encoded, dec_, 0, 1),
              dec_ + "a." + ext);
    std::filesystem::remove(dec_ + "a." + ext);
    // Under a longer name, 10 + 1 + 250 bytes do not.
    const std::string renamed = out_ + std::string(10, 'r') + ".zlm";
    std::filesystem::rename(encoded, renamed);
    t_.dialogs.shown.clear();
    t_.pump.yields = 0;
    EXPECT_EQ(Process(context_, kDecode, kPassword, method, renamed, dec_, 0, 1), "");
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kTooLong + dec_ + std::string(10, 'r') + "." + ext});
    EXPECT_LE(t_.pump.yields, 1);  // the header line's
    ExpectNothingLeft(dec_);
    std::filesystem::remove(renamed);
  }
  EXPECT_EQ(state_.fail_count, 0);
}

}  // namespace
}  // namespace zelmar::engine
