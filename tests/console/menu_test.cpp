/*
 * Checks a menu of prompts placed on the screen, each with an optional message shown while it is
 * highlighted. Keys come from the terminal's queue or from keys pushed into the console, and they
 * have to be in place before MenuTo() runs. Callbacks queued with Then() look at the frame while
 * the menu waits, and the result is the 1-based prompt chosen, or 0.
 */
#include "screen/console/menu.h"

#include <gtest/gtest.h>

#include "screen/terminal/headless_terminal.h"

namespace tillora::con {
namespace {

constexpr uint8_t kStandard = 0x1E;  // GR+/B
constexpr uint8_t kEnhanced = 0x70;  // N/W

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() { con_.SetColour("GR+/B,N/W"); }

  // Which prompt is highlighted on the rendered frame (1-based; 0 for none).
  int Highlighted() const {
    // The loop goes on after a match so that each prompt's first cell has its colour checked; if
    // two were highlighted, the later one would be returned.
    int found = 0;
    for (size_t i = 0; i < prompts_.size(); ++i) {
      const MenuPrompt& p = prompts_[i];
      uint8_t attr = term_.frame().at(p.row, p.col).attr;
      if (attr == kEnhanced) found = static_cast<int>(i) + 1;
      EXPECT_TRUE(attr == kEnhanced || attr == kStandard);
    }
    return found;
  }

  VirtualClock clock_{Date::FromYmd(2026, 6, 15)};
  term::HeadlessTerminal term_{clock_};
  Console con_{term_, clock_};
  std::vector<MenuPrompt> prompts_ = {
      {2, 3, " Inventory ", "   Maintain inventory, order stock"},
      {2, 16, " Sales ", "   Enter sales information"},
      {2, 25, " Reports ", ""},
  };
};

TEST_F(MenuTest, ShowsPromptsAndTheHighlightedOnesMessage) {
  // Filling the message row first shows that a message replaces the whole row: any 'z' left behind
  // its 26 characters would fail the comparison.
  con_.screen().Text(23, 0, std::string(80, 'z'), kStandard);
  term_.Then([&] {
    EXPECT_EQ(term_.frame().TextAt(2, 3, 11), " Inventory ");
    EXPECT_EQ(term_.frame().TextAt(2, 16, 7), " Sales ");
    EXPECT_EQ(Highlighted(), 2);
    EXPECT_EQ(term_.frame().RowText(23), "   Enter sales information" + std::string(80 - 26, ' '));
  });
  term_.Nav(keys::kRight).Then([&] {
    EXPECT_EQ(Highlighted(), 3);
    EXPECT_EQ(term_.frame().RowText(23), std::string(80, ' '));  // no message: cleared
  });
  term_.Key(keys::kEnter);
  EXPECT_EQ(MenuTo(con_, prompts_, 2, "X_MENU"), 3);
}

TEST_F(MenuTest, CentredMessage) {
  con_.settings().message_centre = true;
  con_.settings().message_row = 20;
  term_.Then([&] {
    // The leading blanks count towards the width: 34 characters on an 80-column row start at
    // column (80 - 34) / 2 = 23.
    std::string m = "   Maintain inventory, order stock";
    EXPECT_EQ(term_.frame().TextAt(20, (80 - static_cast<int>(m.size())) / 2, 34), m);
  });
  term_.Key(keys::kEscape);
  EXPECT_EQ(MenuTo(con_, prompts_, 1, "ANS1"), 0);
}

TEST_F(MenuTest, MovesWrapOnlyWhenWrapIsOn) {
  struct Case {
    bool wrap;
    int start;
    int key;
    int chosen;
  };
  // Key 0 stands for no movement before Enter. Those two cases show an outside start being
  // clamped: 9 becomes 3, the last prompt, and -4 becomes 1.
  const Case cases[] = {
      {true, 1, keys::kUp, 3},    {false, 1, keys::kUp, 1},  {true, 3, keys::kDown, 1},
      {false, 3, keys::kDown, 3}, {true, 1, keys::kLeft, 3}, {false, 3, keys::kRight, 3},
      {true, 2, keys::kDown, 3},  {false, 2, keys::kUp, 1},  {true, 2, keys::kHome, 1},
      {false, 1, keys::kEnd, 3},  {true, 9, 0, 3},           {true, -4, 0, 1},
  };
  for (const Case& c : cases) {
    con_.settings().wrap = c.wrap;
    if (c.key) term_.Nav(c.key);
    term_.Key(keys::kEnter);
    EXPECT_EQ(MenuTo(con_, prompts_, c.start, "ANS1"), c.chosen)
        << "wrap " << c.wrap << " start " << c.start << " key " << c.key;
  }
}

TEST_F(MenuTest, FirstLetterChoosesAtOnce) {
  struct Case {
    int key;
    int chosen;
  };
  // No Enter is queued: the letter alone ends the menu. Either case matches, and the blank that
  // begins each prompt is skipped.
  for (Case c : {Case{'s', 2}, Case{'R', 3}, Case{'i', 1}}) {
    term_.Key(c.key);
    EXPECT_EQ(MenuTo(con_, prompts_, 1, "ANS1"), c.chosen) << static_cast<char>(c.key);
    EXPECT_EQ(term_.pending(), 0u);
  }
  // A letter no prompt begins with, and codes outside the key table, do nothing.
  term_.Keys({'x', 300, -77, 5000}).Nav(keys::kDown).Key(keys::kPgDn);
  EXPECT_EQ(MenuTo(con_, prompts_, 1, "ANS1"), 2);
}

TEST_F(MenuTest, HotKeysRunWithTheMenuVariable) {
  std::string seen;
  con_.SetHotKey(keys::kF1, [&](const HotKeyContext& ctx) { seen = ctx.variable; });
  term_.Key(keys::kF1).Key(keys::kEscape);
  EXPECT_EQ(MenuTo(con_, prompts_, 1, "ans1"), 0);
  // The name was passed in small letters and reaches the hot key in capitals; once the menu has
  // returned, the console reports no variable.
  EXPECT_EQ(seen, "ANS1");
  EXPECT_EQ(con_.reading_variable(), "");
}

TEST_F(MenuTest, PushedKeysDriveTheMenu) {
  // What the pull-downs' Left/Right hot keys push: Escape ends this menu, the
  // next one moves up and opens.
  con_.PushKey(keys::kEscape);
  con_.PushKey(keys::kUp);
  con_.PushKey(keys::kEnter);
  // The first menu takes only the Escape. The other two keys stay in the console for the second
  // call, where Up moves from 2 to 1 and Enter chooses it.
  EXPECT_EQ(MenuTo(con_, prompts_, 2, "ANS1"), 0);
  EXPECT_EQ(MenuTo(con_, prompts_, 2, "X_MENU"), 1);
}

TEST_F(MenuTest, NoPromptsReturnsAtOnce) {
  term_.Key('x');
  EXPECT_EQ(MenuTo(con_, {}, 1, "ANS1"), 0);
  EXPECT_EQ(term_.pending(), 1u);
}

}  // namespace
}  // namespace tillora::con
