// Where Process writes its result: a hidden private file in the destination
// folder, renamed to the target on success and deleted on every failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/messages.h"
#include "engine/process.h"
#include "file_size_limit.h"
#include "platform/testing/test_platform.h"
#include "process_fixture.h"

namespace zelmar::engine {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;
using Strings = std::vector<std::string>;

const std::string kPassword = "\xEF\xE0\xF0\xEE\xEB\xFC";  // "пароль" in Windows-1251

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

bool IsPartName(const std::string& name) {
  return name.size() > 6 && name.front() == '.' && name.ends_with(".part");
}

class DeliveryTest : public ProcessFixture {
 protected:
  std::string Run(std::int16_t type_work, std::int16_t method, const std::string& source,
                  const std::string& folder) {
    return Process(context_, type_work, kPassword, method, source, folder, 0, 1);
  }
};

TEST_F(DeliveryTest, TheResultGrowsUnderAHiddenPrivateNameBesideTheTarget) {
  const std::string content = PseudoRandomBytes(30000, 4);
  WriteAll(src_ + "r.doc", content);
  const mode_t mask = ::umask(022);
  for (std::int16_t method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    const std::string enc = t_.dir.MakeDir("enc" + std::to_string(method));
    const std::string dec = t_.dir.MakeDir("dec" + std::to_string(method));
    for (std::int16_t type_work : {kEncode, kDecode}) {
      SCOPED_TRACE(type_work);
      const std::string folder = type_work == kEncode ? enc : dec;
      // Only Method 3 keeps a file in TEMP: the swap layout between its stages.
      const std::size_t temp_files = method == 3 ? 1 : 0;
      long checked = 0;
      t_.pump.on_yield = [&](long) {
        const Strings entries = t_.dir.List(folder);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(IsPartName(entries[0])) << entries[0];
        EXPECT_EQ(ModeOf(folder + entries[0]), 0600u);
        EXPECT_EQ(t_.dir.List(t_.temp_folder).size(), temp_files);
        ++checked;
      };
      const std::string input = type_work == kEncode ? src_ + "r.doc" : enc + "r.zlm";
      const std::string result = Run(type_work, method, input, folder);
      EXPECT_EQ(result, folder + (type_work == kEncode ? "r.zlm" : "r.doc"));
      EXPECT_GT(checked, 0);
      EXPECT_EQ(t_.dir.List(folder), Strings{type_work == kEncode ? "r.zlm" : "r.doc"});
      EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
      // Delivered with the permissions of any new file.
      EXPECT_EQ(ModeOf(result), 0644u);
    }
    EXPECT_TRUE(ReadAll(dec + "r.doc") == content);
  }
  ::umask(mask);
  EXPECT_EQ(t_.dialogs.shown.size(), 0u);
}

// Methods 1 and 2 never write into TEMP, so neither its size (a small
// tmpfs) nor its file system limits them; Method 3 keeps its swap layout
// there and needs it.
TEST_F(DeliveryTest, OnlyMethodThreeNeedsTemp) {
  t_.env.vars["TEMP"] = t_.dir / "no-such-folder";
  const std::string content = PseudoRandomBytes(30000, 12);
  WriteAll(src_ + "t.bin", content);
  for (std::int16_t method : {1, 2}) {
    const std::string encoded = Run(kEncode, method, src_ + "t.bin", out_);
    ASSERT_EQ(encoded, out_ + "t.zlm") << method;
    ASSERT_EQ(Run(kDecode, method, encoded, dec_), dec_ + "t.bin") << method;
    EXPECT_TRUE(ReadAll(dec_ + "t.bin") == content) << method;
  }
  EXPECT_EQ(t_.dialogs.shown.size(), 0u);
  EXPECT_EQ(Run(kEncode, 3, src_ + "t.bin", out_), "");
  EXPECT_EQ(t_.dialogs.Texts(), Strings{"Ошибка функции Process №53, 'Файл не найден', строка 5"});
  EXPECT_EQ(t_.dir.List(out_), Strings{"t.zlm"});
}

TEST_F(DeliveryTest, ReplacingATargetShowsItWholeOrNotAtAll) {
  WriteAll(src_ + "r.doc", PseudoRandomBytes(20000, 5));
  WriteAll(out_ + "r.zlm", "the old result");
  ::chmod((out_ + "r.zlm").c_str(), 0640);
  for (std::int16_t method : {1, 2}) {
    t_.pump.on_yield = [&](long) { EXPECT_EQ(ReadAll(out_ + "r.zlm"), "the old result"); };
    ASSERT_EQ(Run(kEncode, method, src_ + "r.doc", out_), out_ + "r.zlm");
    EXPECT_NE(ReadAll(out_ + "r.zlm"), "the old result");
    EXPECT_EQ(ModeOf(out_ + "r.zlm"), 0640u);  // the replaced file's mode stays
    WriteAll(out_ + "r.zlm", "the old result");
  }
  EXPECT_EQ(t_.dir.List(out_), Strings{"r.zlm"});
}

// A cancel that arrives while the replace question is open stops the job:
// the answer "No" must not deliver the finished result under a numbered name.
TEST_F(DeliveryTest, ACancelDuringTheReplaceQuestionDeliversNothing) {
  WriteAll(src_ + "q.doc", PseudoRandomBytes(3000, 6));
  WriteAll(out_ + "q.zlm", "the old result");
  t_.dialogs.yes_no_answers = {false};
  t_.dialogs.while_open = [&] { t_.cancel.requested = true; };
  EXPECT_EQ(Process(context_, kEncode, kPassword, kMethodCipher, src_ + "q.doc", out_, 0, 0), "");
  EXPECT_EQ(t_.dialogs.Texts().back(), kCancelledText);
  EXPECT_EQ(t_.dir.List(out_), Strings{"q.zlm"});
  EXPECT_EQ(ReadAll(out_ + "q.zlm"), "the old result");
  EXPECT_TRUE(t_.dir.List(t_.temp_folder).empty());
}

// Every way a job can fail after the hidden file was made removes it: a
// cancel, a decoding check, the checksum, the error trap.
TEST_F(DeliveryTest, EveryFailureRemovesTheHiddenFile) {
  const std::string content = PseudoRandomBytes(25000, 8);
  WriteAll(src_ + "f.bin", content);
  const std::string m1 = Run(kEncode, 1, src_ + "f.bin", out_);
  ASSERT_EQ(::rename(m1.c_str(), (out_ + "m1.zlm").c_str()), 0);
  const std::string m2 = Run(kEncode, 2, src_ + "f.bin", out_);
  std::string damaged = ReadAll(out_ + "m1.zlm");
  damaged[100] = static_cast<char>(damaged[100] ^ 1);
  WriteAll(out_ + "damaged.zlm", damaged);
  WriteAll(out_ + "mismatch.zlm", "abc|.txt\\294\\x\\9\\1");  // field 2 not a number
  const struct {
    const char* what;
    std::int16_t type_work;
    std::int16_t method;
    std::string source;
    long cancel_at;
    std::string password;
    std::string message;
  } cases[] = {
      {"cancel encoding", kEncode, 1, src_ + "f.bin", 2, kPassword, test_messages::kCancelled},
      {"cancel decoding", kDecode, 2, m2, 2, kPassword, test_messages::kCancelled},
      {"wrong password", kDecode, 2, m2, 0, "other", test_messages::kDecodingFailed},
      {"checksum", kDecode, 1, out_ + "damaged.zlm", 0, kPassword, test_messages::kCrcError},
      {"error trap", kDecode, 1, out_ + "mismatch.zlm", 0, kPassword,
       "Ошибка функции Process №13, 'Несоответствие типа', строка 21"},
  };
  const std::string target = t_.dir.MakeDir("target");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t_.dialogs.shown.clear();
    t_.cancel.requested = false;
    t_.pump.yields = 0;
    t_.pump.cancel_at = c.cancel_at;
    bool part_seen = false;
    t_.pump.on_yield = [&](long) {
      for (const std::string& name : t_.dir.List(target)) part_seen |= IsPartName(name);
    };
    EXPECT_EQ(Process(context_, c.type_work, c.password, c.method, c.source, target, 0, 1), "");
    EXPECT_EQ(t_.dialogs.Texts(), Strings{c.message});
    EXPECT_EQ(part_seen, t_.pump.yields > 0);
    EXPECT_EQ(t_.dir.List(target), Strings{});
    EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
  }
}

// A write that fails in the last stage (here: the file-size limit, as a full
// disk would) is reported through the error trap, and neither the partial
// result nor any temporary file is left.
TEST_F(DeliveryTest, AFailingWriteLeavesNothingBehind) {
  const std::string content = PseudoRandomBytes(600000, 6);
  WriteAll(src_ + "big.bin", content);
  const std::string m2 = Run(kEncode, 2, src_ + "big.bin", out_);
  const std::string m1 = out_ + "big_1.zlm";
  ASSERT_EQ(::rename(m2.c_str(), (out_ + "m2.zlm").c_str()), 0);
  ASSERT_EQ(Run(kEncode, 1, src_ + "big.bin", out_), out_ + "big.zlm");
  ASSERT_EQ(::rename((out_ + "big.zlm").c_str(), m1.c_str()), 0);
  const struct {
    std::int16_t type_work;
    std::int16_t method;
    std::string source;
  } cases[] = {
      {kEncode, 1, src_ + "big.bin"}, {kEncode, 2, src_ + "big.bin"},
      {kEncode, 3, src_ + "big.bin"}, {kDecode, 1, m1},
      {kDecode, 2, out_ + "m2.zlm"},
  };
  const std::string target = t_.dir.MakeDir("target");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type_work) + " " + std::to_string(c.method));
    t_.dialogs.shown.clear();
    {
      const FileSizeLimit limit(200000);
      EXPECT_EQ(Run(c.type_work, c.method, c.source, target), "");
    }
    ASSERT_EQ(t_.dialogs.shown.size(), 1u);
    EXPECT_EQ(
        t_.dialogs.Texts()[0].rfind("Ошибка функции Process №61, 'Диск заполнен', строка ", 0), 0u)
        << t_.dialogs.Texts()[0];
    EXPECT_EQ(t_.dir.List(target), Strings{});
    EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
  }
  EXPECT_EQ(state_.fail_count, 0);
}

}  // namespace
}  // namespace zelmar::engine
