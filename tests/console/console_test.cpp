/*
 * Checks the order in which the console hands out keys, its timed waits and its hot keys. Keys
 * come from a script queued on the headless terminal, and time from a virtual clock.
 */
#include "screen/console/console.h"

#include <gtest/gtest.h>

#include "screen/terminal/headless_terminal.h"

namespace tillora::con {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  VirtualClock clock_{Date::FromYmd(2026, 12, 20)};
  term::HeadlessTerminal term_{clock_};
  Console con_{term_, clock_};
};

TEST_F(ConsoleTest, PushedKeysComeBeforeTypedOnes) {
  term_.Key('b');
  con_.PushKey('a');
  EXPECT_EQ(con_.PeekKey().code, 'a');
  EXPECT_EQ(con_.WaitKey().code, 'a');
  EXPECT_EQ(con_.WaitKey().code, 'b');
  EXPECT_EQ(con_.LastKey(), 'b');
}

TEST_F(ConsoleTest, TimedWaitEndsOnTimeOutOrKey) {
  // Idle lets the first wait run out before 'x' arrives; the clock must then have moved by exactly
  // the 3 seconds asked for.
  term_.Idle().Key('x');
  int64_t start = clock_.MonotonicMillis();
  EXPECT_TRUE(con_.WaitKey(3).none());
  EXPECT_EQ(clock_.MonotonicMillis() - start, 3000);
  EXPECT_EQ(con_.WaitKey(3).code, 'x');
}

TEST_F(ConsoleTest, HotKeyRunsWithContextAndDoesNotReenterItself) {
  std::vector<HotKeyContext> seen;
  con_.SetHotKey(keys::kF1, [&](const HotKeyContext& ctx) {
    seen.push_back(ctx);
    // The routine's own key waits see F1 as an ordinary key.
    EXPECT_EQ(con_.WaitKey().code, keys::kF1);
    con_.PushKey('z');
  });
  // The first F1 starts the routine and the second is read inside it. The 'z' pushed there reaches
  // the outer wait ahead of the typed 'q'. Both scope names arrive in upper case.
  term_.Keys({keys::kF1, keys::kF1, 'q'});
  Console::RoutineScope scope(con_, "newloc");
  Console::ReadingScope reading(con_, "aloc");
  EXPECT_EQ(con_.WaitKey().code, 'z');
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].routine, "NEWLOC");
  EXPECT_EQ(seen[0].variable, "ALOC");
  EXPECT_EQ(con_.WaitKey().code, 'q');
}

// A script that is too short ends in an exception instead of a test that waits forever.
TEST_F(ConsoleTest, ScriptThatRunsOutGivesEscapeThenStops) {
  EXPECT_EQ(con_.WaitKey().code, keys::kEscape);
  EXPECT_THROW(
      {
        for (;;) con_.WaitKey();
      },
      std::runtime_error);
}

}  // namespace
}  // namespace tillora::con

namespace tillora::con {
namespace {

TEST_F(ConsoleTest, PausedHotKeyIsAnOrdinaryKeyAndComesBack) {
  int runs = 0;
  con_.SetHotKey(keys::kF1, [&](const HotKeyContext&) { ++runs; });
  term_.Keys({keys::kF1, keys::kF1, 'x'});
  {
    Console::HotKeyPause pause(con_, keys::kF1);
    EXPECT_EQ(con_.WaitKey().code, keys::kF1);
  }
  // The pause has ended, so the second F1 runs the routine and the wait goes on to 'x'.
  EXPECT_EQ(con_.WaitKey().code, 'x');
  EXPECT_EQ(runs, 1);
}

TEST_F(ConsoleTest, PollTakesOnlyAWaitingKey) {
  EXPECT_TRUE(con_.PollKey().none());
  term_.Key(keys::kEscape);
  EXPECT_EQ(con_.PollKey().code, keys::kEscape);
  EXPECT_TRUE(con_.PollKey().none());
}

}  // namespace
}  // namespace tillora::con
