/*
 * Checks that ConsolePump counts only working time as elapsed: the pump reads a clock that is a
 * lambda over `now`, and UserWaitDialogs over the fake terminal, given the indicators and the
 * pump, keeps the 30 s the dialog stays open out of the count, so 500 + 400 + 99 ms leave elapsed
 * at 0.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "cli/console.h"
#include "engine/indicator_state.h"
#include "engine/processing_state.h"
#include "engine/user_wait.h"
#include "platform/testing/fake_dialogs.h"

namespace zelmar::cli {
namespace {

using std::chrono::milliseconds;

TEST(ConsolePumpTest, ATerminalQuestionsTimeIsNotCountedAsWork) {
  ConsolePump::Clock::time_point now{};
  engine::IndicatorState indicators;
  engine::ProcessingState state;
  ConsolePump pump(indicators, state, [&now] { return now; });
  testing::FakeDialogs terminal;
  engine::UserWaitDialogs dialogs(terminal, {&indicators, &pump});

  now += milliseconds(500);
  pump.Yield();
  EXPECT_EQ(indicators.elapsed(), 0);
  now += milliseconds(400);
  // The user takes 30 seconds over the password.
  terminal.while_open = [&now] { now += std::chrono::seconds(30); };
  dialogs.InputBox("(пустой пароль остановит задачу)", "Введите пароль для шифрования документа.");
  now += milliseconds(99);
  pump.Yield();
  EXPECT_EQ(indicators.elapsed(), 0);  // 0.999 s of work
  now += milliseconds(1);
  pump.Yield();
  // Exactly 1000 ms of work turns the count to 1, so elapsed is whole seconds, truncated.
  EXPECT_EQ(indicators.elapsed(), 1);
  now += std::chrono::seconds(2);
  pump.Yield();
  EXPECT_EQ(indicators.elapsed(), 3);
}

}  // namespace
}  // namespace zelmar::cli
