/*
 * Checks the fakes other tests rely on. FakePump counts Yield calls and sets the FakeCancel it was
 * given on the chosen yield. FakeDialogs answers from its queued scripts, then with defaults, and
 * records each box it shows. ScriptedRandom cycles through its list and counts calls.
 */
#include <gtest/gtest.h>

#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_environment.h"
#include "platform/testing/fake_pump.h"

namespace zelmar::testing {
namespace {

TEST(TestDoublesTest, PumpRaisesCancelAtTheChosenYield) {
  FakeCancel cancel;
  FakePump pump(cancel);
  pump.cancel_at = 3;
  pump.Yield();
  pump.Yield();
  // The cancel comes only on the third yield, not earlier.
  EXPECT_FALSE(cancel.CancelRequested());
  pump.Yield();
  EXPECT_TRUE(cancel.CancelRequested());
  EXPECT_EQ(pump.yields, 3);
}

TEST(TestDoublesTest, DialogsAnswerFromTheScriptThenTheDefault) {
  FakeDialogs dialogs;
  dialogs.yes_no_answers = {true};
  dialogs.input_answers = {"secret"};
  dialogs.MsgBox("hello");
  EXPECT_TRUE(dialogs.AskYesNo("q1"));
  // The single scripted answer is used up, so the default false follows.
  EXPECT_FALSE(dialogs.AskYesNo("q2"));
  EXPECT_EQ(dialogs.InputBox("p", "t"), "secret");
  EXPECT_EQ(dialogs.InputBox("p", "t"), "");
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"hello", "q1", "q2", "p", "p"}));
  EXPECT_EQ(dialogs.shown[1].kind, FakeDialogs::Kind::kYesNo);
}

TEST(TestDoublesTest, ScriptedRandomRepeatsItsValues) {
  ScriptedRandom random({0.25, 0.5});
  EXPECT_EQ(random.Uniform(), 0.25);
  EXPECT_EQ(random.Uniform(), 0.5);
  EXPECT_EQ(random.Uniform(), 0.25);
  EXPECT_EQ(random.calls(), 3u);
}

}  // namespace
}  // namespace zelmar::testing
