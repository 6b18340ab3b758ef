/*
 * Checks the message box and the wait box as they appear on the terminal. MSG waits for a key or
 * its time inside the call, so screen checks and keys are queued first and run during that wait.
 * PLSWAIT returns at once, so its box is examined between the opening and the closing call.
 * Screens are compared with a copy taken before the box opened, and the patterned background shows
 * up any cell that wasn't put back.
 */
#include "screen/message.h"

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "screen/wait_box.h"

namespace tillora::ui {
namespace {

using con::keys::kEscape;

class MessageTest : public KitTest {};

TEST_F(MessageTest, UntimedMessageLayoutAndKeyPrompt) {
  FillPattern();
  con::ScreenBuffer before = con_.screen();
  term_.Then([&] {
    // w = 16 (at least), rows 8 to 8 + 2 + 3, columns 30 to 48.
    EXPECT_EQ(Shown(8, 30, 19), "╓─────────────────╖");
    EXPECT_EQ(Shown(9, 30, 19), "║ Hello there     ║");
    EXPECT_EQ(Shown(10, 30, 19), "║ Line two        ║");
    EXPECT_EQ(Shown(11, 30, 19), "║                 ║");
    EXPECT_EQ(Shown(12, 30, 19), "║ Press a key...  ║");
    EXPECT_EQ(Shown(13, 30, 19), "╙─────────────────╜");
    EXPECT_EQ(ShownAttr(9, 32), 0x70);
    EXPECT_EQ(ShownAttr(14, 31), 8);  // shadow
  });
  term_.Key('x');
  MSG(kit_, {"Hello there", "Line two"});
  // The message takes the key that ends it, so nothing is left for the next key wait.
  EXPECT_EQ(term_.pending(), 0u);
  EXPECT_EQ(con_.screen(), before);
  EXPECT_TRUE(con_.cursor_visible());
  EXPECT_TRUE(kit_.v.CUR_ON);
}

TEST_F(MessageTest, LongLinesWidenTheBoxAndOnlyNineAreShown) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back("line " + std::to_string(i));
  lines[3] = std::string(40, 'w');
  term_.Then([&] {
    // w = 41, left INT(38 / 2 - 1) = 18, right 61; rows 8 to 8 + 9 + 3.
    EXPECT_EQ(Shown(8, 18, 1), "╓");
    EXPECT_EQ(Shown(8, 61, 1), "╖");
    EXPECT_EQ(Shown(12, 20, 40), std::string(40, 'w'));
    EXPECT_EQ(Shown(17, 20, 7), "line 9 ");
    EXPECT_EQ(Shown(19, 20, 14), "Press a key...");
    EXPECT_EQ(Shown(20, 18, 1), "╙");
  });
  MSG(kit_, lines);
}

TEST_F(MessageTest, TimedMessageHasNoPromptAndEndsAfterItsTimeOrAKey) {
  FillPattern();
  con::ScreenBuffer before = con_.screen();
  term_.Then([&] {
    EXPECT_EQ(Shown(8, 30, 19), "╓─────────────────╖");
    EXPECT_EQ(Shown(9, 30, 19), "║ Invalid Code    ║");
    EXPECT_EQ(Shown(10, 30, 19), "╙─────────────────╜");  // 8 + 1 + 1: no prompt row
  });
  // No key comes in this part, so only the time can end the message.
  term_.Idle();
  int64_t start = clock_.MonotonicMillis();
  // The number is in seconds: 3 gives the 3000 ms checked below, read from the virtual clock.
  MSG(kit_, 3, {"Invalid Code"});
  int64_t waited = clock_.MonotonicMillis() - start;
  EXPECT_GE(waited, 3000);
  EXPECT_LT(waited, 3100);  // the rest is the box's animation
  EXPECT_EQ(con_.screen(), before);

  term_.Key('k');
  start = clock_.MonotonicMillis();
  MSG(kit_, 3, {"Invalid Code"});
  EXPECT_LT(clock_.MonotonicMillis() - start, 100);
  EXPECT_EQ(con_.LastKey(), 'k');
}

TEST_F(MessageTest, FreezeMessageThenCursorOff) {
  term_.Then([&] {
    EXPECT_EQ(Shown(9, 20, 37), "You can freeze the display at columns");
    EXPECT_EQ(Shown(15, 20, 14), "then press F6.");
    EXPECT_EQ(Shown(17, 20, 14), "Press a key...");
  });
  // Seven lines put the last on row 15 and the prompt on row 17, two below it.
  MSGFREEZE(kit_);
  // MSG ends with the cursor showing, as the first test checks, but MSGFREEZE leaves it hidden.
  EXPECT_FALSE(con_.cursor_visible());
}

TEST_F(MessageTest, WaitBoxOpensKeepsTheCallersColourAndCloses) {
  FillPattern();
  // W/B is 0x17 and the box text is 0x70, so a colour not restored by PLSWAIT would show.
  con_.SetColour("W/B,R/W");
  con::ScreenBuffer before = con_.screen();
  PLSWAIT(kit_, true);
  EXPECT_FALSE(kit_.v.wait_box.empty());
  EXPECT_EQ(Text(10, 20, 41), "╓───────────────────────────────────────╖");
  EXPECT_EQ(Text(11, 20, 16), "║Please wait... ");
  EXPECT_EQ(Shown(11, 21, 14), "Please wait...");  // on the terminal, with no key wait
  EXPECT_EQ(con_.screen().at(11, 21).attr, 0x70);
  EXPECT_EQ(Text(12, 60, 1), "╜");
  EXPECT_EQ(con_.standard(), 0x17);  // the caller's colour again
  PLSWAIT(kit_, false);
  EXPECT_TRUE(kit_.v.wait_box.empty());
  EXPECT_EQ(con_.screen(), before);
  PLSWAIT(kit_, false);  // none open: nothing happens
  EXPECT_EQ(con_.screen(), before);
}

TEST_F(MessageTest, WaitBoxWithMessageAndCornersAndOnlyOneAtATime) {
  FillPattern();
  con::ScreenBuffer before = con_.screen();
  PLSWAIT(kit_, true, " Creating Report - ESCAPE To Cancel ");
  EXPECT_EQ(Text(11, 21, 36), " Creating Report - ESCAPE To Cancel ");
  PLSWAIT(kit_, true, "Second", 2, 2, 6, 30);  // closes the first
  // The first box covered (10, 20) to (12, 60); the extra row and column take in its surroundings.
  // The second box ends at row 6, so these cells must be the pattern again while it is still open.
  for (int r = 10; r <= 13; ++r) {
    for (int c = 20; c <= 61; ++c)
      ASSERT_EQ(con_.screen().at(r, c), before.at(r, c)) << r << "," << c;
  }
  EXPECT_EQ(Text(3, 3, 6), "Second");
  EXPECT_EQ(Text(2, 2, 1), "╓");
  EXPECT_EQ(Text(6, 30, 1), "╜");
  // The whole screen comes back only if the first box was removed before the second kept what lay
  // under it.
  PLSWAIT(kit_, false);
  EXPECT_EQ(con_.screen(), before);
}

}  // namespace
}  // namespace tillora::ui
