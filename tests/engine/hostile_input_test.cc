// Damaged or forged encoded files: none decodes with success, and none
// makes the decoder write more than the file's header (or tail record)
// promises, whatever it holds: with the file-size limit at that bound, no
// write fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "cipher/aes_functions.h"
#include "engine/process.h"
#include "engine/swap_layout.h"
#include "file_size_limit.h"
#include "platform/testing/test_platform.h"
#include "process_fixture.h"

namespace zelmar::engine {
namespace {

using test_messages::kCrcError;
using test_messages::kDecodingFailed;
using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;

const std::string kPassword = "\xEF\xE0\xF0\xEE\xEB\xFC";  // "пароль" in Windows-1251
constexpr std::int64_t kContentSize = 25000;

std::string Line(std::string_view text) {
  return cipher::Str2Hex(cipher::strEncrypt(text, kPassword));
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

class HostileInputTest : public ProcessFixture {};

TEST_F(HostileInputTest, NoDamagedFileSucceedsOrWritesPastItsHeader) {
  const std::string content = PseudoRandomBytes(kContentSize, 41);
  WriteAll(src_ + "h.bin", content);
  std::map<std::int16_t, std::vector<std::string>> good;
  for (std::int16_t method : {2, 3}) {
    good[method] =
        Lines(ReadAll(Process(context_, kEncode, kPassword, method, src_ + "h.bin", out_, 0, 1)));
  }
  using Lines = std::vector<std::string>;
  const struct {
    const char* what;
    std::int16_t method;
    std::function<void(Lines&)> change;
    std::int64_t promised;  // the size the header gives
  } cases[] = {
      {"an empty line between pieces", 2, [](Lines& l) { l.insert(l.begin() + 2, ""); },
       kContentSize},
      {"an empty line between pieces", 3, [](Lines& l) { l.insert(l.begin() + 2, ""); },
       kContentSize},
      {"300 KB of line breaks after the header", 2,
       [](Lines& l) { l.insert(l.begin() + 1, 150000, ""); }, kContentSize},
      {"300 KB of line breaks after the header", 3,
       [](Lines& l) { l.insert(l.begin() + 1, 150000, ""); }, kContentSize},
      {"line breaks inside every line", 3,
       [](Lines& l) {
         Lines broken{l[0]};
         for (std::size_t i = 1; i < l.size(); ++i) {
           for (std::size_t at = 0; at < l[i].size(); at += 1000)
             broken.push_back(l[i].substr(at, 1000));
         }
         l = broken;
       },
       kContentSize},
      {"line breaks only", 2, [](Lines& l) { l.assign(1000, ""); }, 0},
      {"a header that promises less than the lines hold", 2,
       [](Lines& l) { l[0] = Line("\\bin\\100\\2\\10000\\1"); }, 100},
      {"a header that promises less than the lines hold", 3,
       [](Lines& l) { l[0] = Line("\\bin\\100\\3\\10000\\1"); }, 100},
      {"a header that promises nothing", 3, [](Lines& l) { l[0] = Line("\\bin\\0\\3\\10000\\1"); },
       0},
      {"a negative size", 2, [](Lines& l) { l[0] = Line("\\bin\\-5\\2\\10000\\1"); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", method " + std::to_string(c.method));
    t_.dialogs.shown.clear();
    Lines lines = good[c.method];
    c.change(lines);
    WriteAll(src_ + "h.zlm", Join(lines));
    // The swap layout of Method 3 adds its tail record to the content. A
    // write past the bound would fail on the file-size limit, with another
    // message than the rejection's.
    const std::int64_t bound = c.promised + (c.method == 3 ? kTailWindow : 0);
    {
      const FileSizeLimit limit(static_cast<rlim_t>(bound));
      EXPECT_EQ(Process(context_, kDecode, kPassword, c.method, src_ + "h.zlm", dec_, 0, 1), "");
    }
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kDecodingFailed});
    ExpectNothingLeft(dec_);
  }
}

// Method 1 finds its size in the tail record: a body of another length
// fails at once, before anything is written.
TEST_F(HostileInputTest, ASwapBodyOfAnotherLengthThanItsRecordWritesNothing) {
  const std::string body(30000, 'b');
  for (const char* size_field : {"3", "0", "300000"}) {
    SCOPED_TRACE(size_field);
    t_.dialogs.shown.clear();
    t_.pump.yields = 0;
    WriteAll(src_ + "s.zlm", body + "|.txt\\0\\13\\" + std::string(size_field) + "\\1");
    EXPECT_EQ(Process(context_, kDecode, "", 1, src_ + "s.zlm", dec_, 0, 1), "");
    EXPECT_EQ(t_.dialogs.Texts(), Strings{kCrcError});
    EXPECT_EQ(t_.pump.yields, 0);
    ExpectNothingLeft(dec_);
  }
}

}  // namespace
}  // namespace zelmar::engine
