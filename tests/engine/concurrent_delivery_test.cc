// Two jobs that choose the same name for their results: neither replaces
// the other's without the user's agreement, whichever comes first.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <thread>

#include "engine/process.h"
#include "platform/testing/test_platform.h"
#include "process_fixture.h"
#include "recording_indicators.h"

namespace zelmar::engine {
namespace {

using testing::PseudoRandomBytes;
using testing::ReadAll;
using testing::WriteAll;

const std::string kPassword = "\xEF\xE0\xF0\xEE\xEB\xFC";  // "пароль" in Windows-1251

class ConcurrentDeliveryTest : public ProcessFixture {
 protected:
  std::string Encode(std::int16_t rewrite) {
    return Process(context_, kEncode, kPassword, 1, src_ + "r.doc", out_, 0, rewrite);
  }

  // Decodes an encoded result into dec_ (replacing an earlier decoding).
  std::string Decode(std::int16_t method, const std::string& encoded) {
    const std::string decoded = Process(context_, kDecode, kPassword, method, encoded, dec_, 0, 1);
    EXPECT_FALSE(decoded.empty()) << encoded;
    return decoded;
  }

  const std::string content_ = PseudoRandomBytes(5000, 31);
};

// Another program takes the chosen name between the choice and the
// delivery (the hook puts a file there just before the move): the result
// goes to the next free numbered name and the other file stays as it is.
// A replacement the user agreed to still replaces.
TEST_F(ConcurrentDeliveryTest, ANameTakenMeanwhileMovesTheResultOn) {
  WriteAll(src_ + "r.doc", content_);
  const struct {
    const char* what;
    Strings existing;  // before the job
    std::int16_t rewrite;
    std::deque<bool> answers;
    std::string chosen;     // the name chosen, taken just before the move
    std::string delivered;  // "" when the taker's file is replaced
  } cases[] = {
      {"a free first choice", {}, 0, {}, "r.zlm", "r_1.zlm"},
      {"a numbered name after No", {"r.zlm"}, 0, {false}, "r_1.zlm", "r_2.zlm"},
      {"the next one after a taken one", {"r.zlm", "r_1.zlm"}, 0, {false}, "r_2.zlm", "r_3.zlm"},
      {"a replacement agreed to", {"r.zlm"}, 0, {true}, "r.zlm", ""},
      {"a replacement by Check_rewrite", {"r.zlm"}, 1, {}, "r.zlm", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(out_);
    std::filesystem::create_directory(out_);
    for (const std::string& name : c.existing) WriteAll(out_ + name, "earlier");
    t_.dialogs.yes_no_answers = c.answers;
    t_.fs.no_replace_moves.clear();
    bool taken = false;
    t_.fs.before_move = [&](const std::string& to) {
      if (taken) return;
      taken = true;
      EXPECT_EQ(to, out_ + c.chosen);
      WriteAll(to, "the other run's");
    };
    const std::string result = Encode(c.rewrite);
    EXPECT_TRUE(taken);
    if (c.delivered.empty()) {
      EXPECT_EQ(result, out_ + c.chosen);
      EXPECT_EQ(t_.fs.no_replace_moves, Strings{});
    } else {
      EXPECT_EQ(result, out_ + c.delivered);
      EXPECT_EQ(ReadAll(out_ + c.chosen), "the other run's");
      EXPECT_EQ(t_.fs.no_replace_moves, (Strings{out_ + c.chosen, out_ + c.delivered}));
    }
    EXPECT_TRUE(ReadAll(Decode(1, result)) == content_);
    for (const std::string& name : c.existing) {
      if (name != c.chosen) {
        EXPECT_EQ(ReadAll(out_ + name), "earlier") << name;
      }
    }
    EXPECT_EQ(TempEntries(), Strings{});
  }
}

// One job of the pair, with services of its own.
struct Runner {
  testing::TestPlatform t;
  ProcessingState state;
  RecordingIndicators indicators;
  ProcessContext context{t.platform, state, indicators};
};

// Two jobs on two threads encode one source into one folder at the same
// moment, round after round, without Check_rewrite (a job that sees the
// other's result already there is answered No): both results exist under
// two names, and each decodes to the source.
TEST_F(ConcurrentDeliveryTest, TwoSimultaneousRunsKeepBothResults) {
  constexpr int kRounds = 150;
  WriteAll(src_ + "r.doc", content_);
  Runner runners[2];
  for (int round = 0; round < kRounds; ++round) {
    const auto method = static_cast<std::int16_t>(1 + round % 3);
    const std::string folder = t_.dir.MakeDir("round" + std::to_string(round));
    std::string results[2];
    std::atomic<int> ready{0};
    std::thread threads[2];
    for (int i = 0; i < 2; ++i) {
      threads[i] = std::thread([&, i] {
        ++ready;
        while (ready < 2) std::this_thread::yield();
        results[i] =
            Process(runners[i].context, kEncode, kPassword, method, src_ + "r.doc", folder, 0, 0);
      });
    }
    for (std::thread& thread : threads) thread.join();
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_FALSE(results[0].empty());
    ASSERT_FALSE(results[1].empty());
    ASSERT_NE(results[0], results[1]);
    ASSERT_EQ(t_.dir.List(folder).size(), 2u);
    for (const std::string& result : results) {
      ASSERT_TRUE(ReadAll(Decode(method, result)) == content_);
    }
  }
  for (const Runner& runner : runners) {
    EXPECT_EQ(runner.t.dir.List(runner.t.temp_folder), Strings{});
    for (const auto& shown : runner.t.dialogs.shown) {
      EXPECT_EQ(shown.kind, testing::FakeDialogs::Kind::kYesNo) << shown.text;
    }
  }
}

}  // namespace
}  // namespace zelmar::engine
