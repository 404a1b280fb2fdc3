/*
 * Tests UserWaitDialogs, which forwards each box to the dialogs it wraps and tells every observer
 * that a wait begins before the box and ends after it, even when the box throws. The second test
 * uses IndicatorState as an observer: during a wait its elapsed count and countdown are frozen,
 * while fail_count keeps decaying.
 */
#include "engine/user_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/indicator_state.h"
#include "platform/testing/fake_dialogs.h"

namespace zelmar::engine {
namespace {

// Records the order of the calls, so nesting and throwing can be checked against begin/end pairs.
class RecordingObserver : public UserWaitObserver {
 public:
  void UserWaitBegins() override { calls.push_back("begin"); }
  void UserWaitEnds() override { calls.push_back("end"); }
  std::vector<std::string> calls;
};

// A box that opens another box while it is open, or fails.
class NestingDialogs : public testing::FakeDialogs {
 public:
  platform::Dialogs* outer = nullptr;
  void MsgBox(const std::string& text) override {
    FakeDialogs::MsgBox(text);
    // `outer` points back at the wrapper, so the inner box passes through UserWaitDialogs again
    // while the outer one is still open.
    if (text == "nested") outer->MsgBox("inner");
    if (text == "fails") throw std::runtime_error("box failed");
  }
};

TEST(UserWaitDialogsTest, EveryBoxIsOneWaitAndItsAnswerPassesThrough) {
  NestingDialogs inner;
  RecordingObserver first;
  RecordingObserver second;
  UserWaitDialogs dialogs(inner, {&first, &second});
  inner.outer = &dialogs;
  inner.input_answers = {"typed"};
  inner.yes_no_answers = {true};
  inner.action_answers = {true};
  std::vector<std::string> during;
  // `while_open` runs while a fake box is open; recording the observer's latest call shows that a
  // wait was in effect at that moment.
  inner.while_open = [&] { during.push_back(first.calls.back()); };

  EXPECT_EQ(dialogs.InputBox("p", "t"), "typed");
  EXPECT_TRUE(dialogs.AskYesNo("q"));
  EXPECT_TRUE(dialogs.MsgBoxWithAction("r", "Открыть папку"));
  dialogs.MsgBox("nested");  // a box from inside a box: still one wait
  EXPECT_THROW(dialogs.MsgBox("fails"), std::runtime_error);

  std::vector<std::string> expected;
  // Five boxes were opened through the wrapper, so five begin/end pairs; the nested box adds none,
  // and the throwing box still ends its wait.
  for (int box = 0; box < 5; ++box) {
    expected.push_back("begin");
    expected.push_back("end");
  }
  EXPECT_EQ(first.calls, expected);
  EXPECT_EQ(second.calls, expected);
  // Every box, the inner one too, was open inside a wait.
  EXPECT_EQ(during, std::vector<std::string>(6, "begin"));
  EXPECT_EQ(inner.Texts(), (std::vector<std::string>{"p", "q", "r", "nested", "inner", "fails"}));
}

// Three ticks inside the wait leave elapsed at 13 and the label at 0:04:57 but take fail_count
// from 5 to 2; one tick afterwards gives 14, 0:04:56 and 1.
TEST(UserWaitDialogsTest, TicksDuringAWaitMoveOnlyTheFailureCounter) {
  IndicatorState indicators;
  ProcessingState state;
  state.fail_count = 5;
  // An estimate on screen: 297 seconds left.
  indicators.set_stage_start_mark(10);
  indicators.set_elapsed(13);
  indicators.ProgressStep(Bar::kSwap, 1, 100);
  ASSERT_EQ(indicators.values().label_time, "0:04:57");

  testing::FakeDialogs inner;
  UserWaitDialogs dialogs(inner, {&indicators});
  inner.while_open = [&] {
    EXPECT_TRUE(indicators.waiting_for_user());
    for (int i = 0; i < 3; ++i) indicators.Timer_Process_Timer(state);
  };
  dialogs.AskYesNo("Целевой файл существует. Перезаписать?");
  EXPECT_FALSE(indicators.waiting_for_user());
  EXPECT_EQ(indicators.elapsed(), 13);
  EXPECT_EQ(indicators.values().label_time, "0:04:57");
  EXPECT_EQ(state.fail_count, 2);

  // After the box the counts move again.
  indicators.Timer_Process_Timer(state);
  EXPECT_EQ(indicators.elapsed(), 14);
  EXPECT_EQ(indicators.values().label_time, "0:04:56");
  EXPECT_EQ(state.fail_count, 1);
}

}  // namespace
}  // namespace zelmar::engine
