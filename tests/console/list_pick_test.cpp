/*
 * Checks a scrolling pick list against a headless terminal. The tests queue keys and Then()
 * callbacks on the terminal first and call Pick() last, since that call consumes the queue and
 * runs the callbacks between the keys. Screen expectations therefore sit inside the callbacks,
 * while the result, a 1-based index or 0, is checked once the call returns. The fixture offers 25
 * items in a window of five rows, so moving far enough has to scroll.
 */
#include "screen/console/list_pick.h"

#include <gtest/gtest.h>

#include "screen/terminal/headless_terminal.h"

namespace tillora::con {
namespace {

constexpr uint8_t kStandard = 0x17;  // W/B
constexpr uint8_t kEnhanced = 0x70;  // N/W

class ListPickTest : public ::testing::Test {
 protected:
  ListPickTest() {
    con_.SetColour("W/B,N/W");
    for (char c = 'a'; c <= 'y'; ++c) {
      // Subtracting 32 turns an ASCII small letter into its capital: 'a' (97) gives 'A' (65), so
      // the first item is "Aitem a".
      items_.push_back(std::string(1, static_cast<char>(c - 32)) + "item " + c);
    }
    items_[3] = "  Delta";  // found by its first non-blank letter
  }

  // The window (rows 5-9, columns 10-19) as text, one string per row.
  std::vector<std::string> Window() const {
    std::vector<std::string> rows;
    for (int r = 5; r <= 9; ++r) rows.push_back(term_.frame().TextAt(r, 10, 10));
    return rows;
  }
  // Returns at the first highlighted row, so the rows above it are checked for the standard colour
  // and those below it are not.
  int HighlightRow() const {
    for (int r = 5; r <= 9; ++r) {
      if (term_.frame().at(r, 10).attr == kEnhanced) {
        EXPECT_EQ(term_.frame().at(r, 19).attr, kEnhanced);  // the whole width
        return r;
      }
      EXPECT_EQ(term_.frame().at(r, 10).attr, kStandard);
    }
    return -1;
  }
  int Pick(int start = 1) { return ListPick(con_, 5, 10, 9, 19, items_, start); }

  VirtualClock clock_{Date::FromYmd(2026, 6, 15)};
  term::HeadlessTerminal term_{clock_};
  Console con_{term_, clock_};
  std::vector<std::string> items_;
};

TEST_F(ListPickTest, ShowsAWindowOfItemsAndChoosesWithEnter) {
  term_.Then([&] {
    EXPECT_EQ(Window(), (std::vector<std::string>{"Aitem a   ", "Bitem b   ", "Citem c   ",
                                                  "  Delta   ", "Eitem e   "}));
    EXPECT_EQ(HighlightRow(), 5);
  });
  term_.Nav(keys::kDown).Nav(keys::kDown).Then([&] { EXPECT_EQ(HighlightRow(), 7); });
  term_.Key(keys::kEnter);
  EXPECT_EQ(Pick(), 3);
}

TEST_F(ListPickTest, MovementKeys) {
  struct Case {
    int start;
    std::vector<int> keys;
    int chosen;
    std::string top_row;  // the first row of the window afterwards
  };
  // Item 6 is one past the five visible rows, so five Downs scroll by one and leave item 2 on top,
  // while PgDn shifts the window by five and puts item 6 there. A jump to 'X' (item 24) scrolls
  // just far enough to show it on the last row, with item 20 on top.
  const Case cases[] = {
      {1, {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown}, 6, "Bitem b   "},
      {1, {keys::kUp}, 1, "Aitem a   "},
      {1, {keys::kPgDn}, 6, "Fitem f   "},
      {1, {keys::kPgDn, keys::kPgDn, keys::kPgUp}, 6, "Fitem f   "},
      {1, {keys::kEnd}, 25, "Uitem u   "},
      {1, {keys::kCtrlPgDn, keys::kDown}, 25, "Uitem u   "},
      {20, {keys::kHome}, 1, "Aitem a   "},
      {20, {keys::kCtrlPgUp}, 1, "Aitem a   "},
      {25, {keys::kPgDn}, 25, "Uitem u   "},
      {1, {'d'}, 4, "Aitem a   "},
      {1, {'X', 300, -20}, 24, "Titem t   "},
      {1, {'q', 'q'}, 17, "Mitem m   "},  // the next "Q": there is one only
  };
  for (const Case& c : cases) {
    for (int k : c.keys) term_.Nav(k);
    term_.Then([&] { EXPECT_EQ(Window()[0], c.top_row) << "start " << c.start; });
    term_.Key(keys::kEnter);
    EXPECT_EQ(Pick(c.start), c.chosen) << "start " << c.start << " key " << c.keys[0];
  }
}

TEST_F(ListPickTest, EscapeReturnsZero) {
  term_.Nav(keys::kDown).Key(keys::kEscape);
  EXPECT_EQ(Pick(), 0);
}

TEST_F(ListPickTest, EmptyListReturnsZeroAtTheFirstKey) {
  items_.clear();
  term_.Then([&] {
    EXPECT_EQ(Window(), std::vector<std::string>(5, std::string(10, ' ')));
    EXPECT_EQ(HighlightRow(), -1);
  });
  // Enter already ends the pick, so 'x' must still be waiting in the queue.
  term_.Key(keys::kEnter).Key('x');
  EXPECT_EQ(Pick(), 0);
  EXPECT_EQ(term_.pending(), 1u);
}

TEST_F(ListPickTest, HotKeysRunWhileThePickWaits) {
  int runs = 0;
  con_.SetHotKey(keys::kF1, [&](const HotKeyContext&) { ++runs; });
  term_.Key(keys::kF1).Key(keys::kEnter);
  EXPECT_EQ(Pick(2), 2);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tillora::con
