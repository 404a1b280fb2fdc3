// The checks zelmar-cli adds around the engine, in-process on the test
// platform: --verify's handling of a failed check, and the method chosen for
// a decoding without --method.
#include <gtest/gtest.h>

#include "cli/method_choice.h"
#include "cli/result_check.h"
#include "engine/indicator_state.h"
#include "engine/processing_state.h"
#include "platform/testing/test_platform.h"

namespace zelmar::cli {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;
using Strings = std::vector<std::string>;

// Every encoding and check here uses this password; a check with "Secret" below shows that case
// matters.
constexpr char kPassword[] = "secret";
constexpr char kCrcError[] = "Ошибка CRC. Раскодированный файл не является исходным.";
constexpr char kDecodingFailed[] =
    "Декодирование файла не удалось (неверный пароль/метод декодирования или файл "
    "поврежден?). Операция прервана.";
// This and the kCancelled* pair below are prefixes: the tests append the result's path to form the
// last line shown.
constexpr char kDeleted[] = "Проверка целостности не пройдена, результат удален: ";
constexpr char kKept[] = "Проверка целостности не пройдена, результат оставлен: ";
constexpr char kCancelled[] = "Отменено пользователем.";
constexpr char kCancelledDeleted[] = "Проверка целостности прервана, результат удален: ";
constexpr char kCancelledKept[] = "Проверка целостности прервана, результат оставлен: ";

class CliEngineTest : public ::testing::Test {
 protected:
  // Writes 12000 pseudo-random bytes (seed 6) as `name` in the test folder, rewriting any earlier
  // copy, and encodes them into out_; the returned path is empty when encoding fails.
  std::string Encode(std::int16_t method, const std::string& name = "r.doc") {
    const std::string source = t_.dir.Write(name, PseudoRandomBytes(12000, 6));
    return engine::Process(context_, engine::kEncode, kPassword, method, source, out_, 0, 1);
  }

  testing::TestPlatform t_;
  engine::ProcessingState state_;
  engine::IndicatorState indicators_;
  // Declared after t_, state_ and indicators_, which it refers to, since members are built in
  // declaration order.
  engine::ProcessContext context_{t_.platform, state_, indicators_};
  std::string out_ = t_.dir.MakeDir("out");
  // Where Encode puts the source under its default name; CheckResult compares the result against
  // this path.
  std::string source_ = t_.dir / "r.doc";
};

TEST_F(CliEngineTest, AFailedCheckDeletesTheResultUnlessAskedToKeepIt) {
  struct Case {
    const char* name;
    bool keep;
    bool change_source;  // else the result's header line is damaged
    Strings messages;    // before the last line, which names the result
  };
  const Case cases[] = {
      {"changed source", false, true, {kCrcError}},
      {"changed source, kept", true, true, {kCrcError}},
      {"damaged result", false, false, {kDecodingFailed}},
      {"damaged result, kept", true, false, {kDecodingFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string result = Encode(3);
    ASSERT_FALSE(result.empty());
    if (c.change_source) {
      // The source changes while its result is being checked.
      t_.pump.on_yield = [this](long) { WriteAll(source_, "changed"); };
    } else {
      std::string bytes = ReadAll(result);
      // Byte 5 becomes 'B' if it was 'A' and 'A' otherwise, so it always changes; the damaged
      // header stops decoding with kDecodingFailed rather than a CRC error.
      bytes[5] = bytes[5] == 'A' ? 'B' : 'A';
      WriteAll(result, bytes);
    }
    t_.dialogs.shown.clear();
    CliOptions options;
    options.verify = true;
    options.keep_on_failure = c.keep;
    EXPECT_FALSE(CheckResult(context_, options, 3, kPassword, source_, result));
    Strings expected = c.messages;
    expected.push_back((c.keep ? kKept : kDeleted) + result);
    EXPECT_EQ(t_.dialogs.Texts(), expected);
    // keep_on_failure alone decides whether the failed result stays.
    EXPECT_EQ(t_.fs.FileExists(result), c.keep);
    EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
    // Cleared so the next case's encoding runs untouched; Encode itself restores the source's
    // bytes.
    t_.pump.on_yield = nullptr;
  }
}

// A cancel during the check is no verdict on the result: the last line says
// the check was cut short, not that the result failed it.
TEST_F(CliEngineTest, ACancelledCheckIsToldApartFromAFailedOne) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    const std::string result = Encode(3);
    ASSERT_FALSE(result.empty());
    t_.dialogs.shown.clear();
    // Counting from zero makes cancel_at 1 fall on the check's first yield, not on one of the
    // encoding's.
    t_.pump.yields = 0;
    t_.pump.cancel_at = 1;
    CliOptions options;
    options.verify = true;
    options.keep_on_failure = keep;
    EXPECT_FALSE(CheckResult(context_, options, 3, kPassword, source_, result));
    EXPECT_EQ(t_.dialogs.Texts(),
              (Strings{kCancelled, (keep ? kCancelledKept : kCancelledDeleted) + result}));
    EXPECT_EQ(t_.fs.FileExists(result), keep);
    EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
    // Both reset so the next iteration's encoding is not cancelled.
    t_.pump.cancel_at = 0;
    t_.cancel.requested = false;
  }
}

TEST_F(CliEngineTest, APassedCheckKeepsTheResultQuietly) {
  // A result that decodes back to its source passes for each method: true, the file stays, no
  // message, nothing in the temp folder.
  for (std::int16_t method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    const std::string result = Encode(method);
    CliOptions options;
    options.verify = true;
    EXPECT_TRUE(CheckResult(context_, options, method, kPassword, source_, result));
    EXPECT_TRUE(t_.fs.FileExists(result));
    EXPECT_EQ(t_.dialogs.Texts(), Strings{});
    EXPECT_EQ(t_.dir.List(t_.temp_folder), Strings{});
  }
}

TEST_F(CliEngineTest, TheMethodComesFromTheOptionOrTheFile) {
  CliOptions explicit_method;
  explicit_method.type_work = engine::kDecode;
  explicit_method.method = 2;
  // The option decides without a look at the file.
  EXPECT_EQ(MethodBeforePassword(explicit_method, t_.dir / "none.zlm", t_.dialogs), 2);

  CliOptions found;
  found.type_work = engine::kDecode;
  const std::string swap = Encode(1, "s.txt");
  const std::string cipher = Encode(2, "c.txt");
  const std::string combo = Encode(3, "k.txt");
  const std::string plain = t_.dir.Write("plain.zlm", "not encoded");
  const std::string missing = t_.dir / "missing.zlm";
  // Method 1 is told from the file alone; Methods 2 and 3 share the encrypted cipher header, so
  // before the password only kMethodFromHeader can be returned, and MethodWithPassword then reads
  // 2 or 3 from the decrypted header.
  EXPECT_EQ(MethodBeforePassword(found, swap, t_.dialogs), 1);
  EXPECT_EQ(MethodBeforePassword(found, cipher, t_.dialogs), kMethodFromHeader);
  EXPECT_EQ(MethodBeforePassword(found, combo, t_.dialogs), kMethodFromHeader);
  EXPECT_EQ(t_.dialogs.Texts(), Strings{});
  // A file with no known layout and a missing file both give nullopt, each adding one message; the
  // missing file's comes from DetectLayout's error.
  EXPECT_EQ(MethodBeforePassword(found, plain, t_.dialogs), std::nullopt);
  EXPECT_EQ(MethodBeforePassword(found, missing, t_.dialogs), std::nullopt);
  EXPECT_EQ(t_.dialogs.Texts(),
            (Strings{"Метод кодирования не распознан (файл поврежден или не закодирован): " + plain,
                     "Ошибка функции DetectLayout №53, 'Файл не найден', строка 1"}));

  t_.dialogs.shown.clear();
  // A method already known is returned as is, even with an empty password.
  EXPECT_EQ(MethodWithPassword(1, swap, "", t_.dialogs), 1);
  EXPECT_EQ(MethodWithPassword(kMethodFromHeader, cipher, kPassword, t_.dialogs), 2);
  EXPECT_EQ(MethodWithPassword(kMethodFromHeader, combo, kPassword, t_.dialogs), 3);
  EXPECT_EQ(t_.dialogs.Texts(), Strings{});
  // "Secret" differs from kPassword only in case, so the header does not decrypt and
  // kDecodingFailed is shown.
  EXPECT_EQ(MethodWithPassword(kMethodFromHeader, combo, "Secret", t_.dialogs), std::nullopt);
  EXPECT_EQ(t_.dialogs.Texts(), Strings{kDecodingFailed});
}

}  // namespace
}  // namespace zelmar::cli
