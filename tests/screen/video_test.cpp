/*
 * Draws boxes, shadows, attribute blocks and strings on an in-memory console and compares the
 * resulting screen cells with expected ones. The usual pattern is to fill the screen with varied
 * cells, copy it, call a drawing routine, then check both the cells that should change and those
 * that should not. Input holding line-drawing characters goes through Cp437() to become one byte
 * per cell, while TextAt() gives back text that compares with the plain literals. A new fixture is
 * built for each test, so the screen starts blank and the cursor at 0,0.
 */
#include "screen/video.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/cp437.h"
#include "screen/terminal/headless_terminal.h"

namespace tillora::ui {
namespace {

using con::Cell;
using con::ScreenBuffer;

class VideoTest : public ::testing::Test {
 protected:
  // Every cell different, so that a cell written in the wrong place shows.
  void FillPattern() {
    // A row has 80 columns and the characters cycle after 90, so none repeats within a row. The
    // next row starts seven further on: (0,0) is '!' and (1,0) is '('. The attribute reaches at
    // most 24 + 79 = 103.
    for (int r = 0; r < ScreenBuffer::kRows; ++r) {
      for (int c = 0; c < ScreenBuffer::kCols; ++c) {
        con_.screen().at(r, c) = Cell{static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                                      static_cast<uint8_t>((r + c) % 0x80)};
      }
    }
  }
  // Refers to the live screen, so a value needed after a drawing call has to come from a copy such
  // as `before`.
  const Cell& at(int r, int c) const { return con_.screen().at(r, c); }

  // Keep this order: members are built as declared, the terminal takes the clock, and the console
  // takes both.
  VirtualClock clock_{Date::FromYmd(1993, 5, 5)};
  term::HeadlessTerminal term_{clock_};
  con::Console con_{term_, clock_};
};

TEST_F(VideoTest, AttPaintsAndFillsWithTheFirstCharacter) {
  FillPattern();
  ScreenBuffer before = con_.screen();
  // Without a fill text only the attribute changes, which is why the characters are compared with
  // the copy.
  ATT(con_, 2, 3, 4, 6, 0x1E);
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      bool inside = r >= 2 && r <= 4 && c >= 3 && c <= 6;
      EXPECT_EQ(at(r, c).attr, inside ? 0x1E : before.at(r, c).attr) << r << "," << c;
      EXPECT_EQ(at(r, c).ch, before.at(r, c).ch) << r << "," << c;
    }
  }
  // 0xB1 is the CP437 byte of the shaded block; the 'x' after it must not appear anywhere.
  ATT(con_, 0, 0, 24, 79, 1, Cp437("▒x"));
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) ASSERT_EQ(at(r, c), (Cell{0xB1, 1})) << r << "," << c;
  }
  ScreenBuffer filled = con_.screen();
  ATT(con_, 5, 5, 4, 9, 0x70, "z");  // bottom above top
  ATT(con_, 5, 9, 6, 8, 0x70, "z");  // right left of left
  EXPECT_EQ(con_.screen(), filled);
}

TEST_F(VideoTest, PrntWritesWithTheAttributeAndClipsAtTheEdge) {
  // Only columns 77 to 79 are left on the row, so "abc" is written and "def" is dropped.
  PRNT(con_, 3, 77, "abcdef", 0x4F);
  EXPECT_EQ(con_.screen().TextAt(3, 77, 3), "abc");
  EXPECT_EQ(at(3, 79), (Cell{'c', 0x4F}));
  EXPECT_EQ(at(4, 0), Cell{});  // nothing ran over into the next row
  // With no attribute argument the cell gets attribute 0.
  PRNT(con_, 0, 0, "q");
  EXPECT_EQ(at(0, 0), (Cell{'q', 0}));
  EXPECT_EQ(con_.row(), 0);
  EXPECT_EQ(con_.col(), 0);  // the cursor does not move
}

TEST_F(VideoTest, BoxHasFrameFillAndShadow) {
  FillPattern();
  ScreenBuffer before = con_.screen();
  // The arguments are top, left, bottom, right, box attribute, shadow position and shadow
  // attribute. With no frame text the box gets a single-line frame and a blank inside.
  BXX(con_, 2, 10, 5, 15, 0x1F, 3, 8);
  EXPECT_EQ(con_.screen().TextAt(2, 10, 6), "┌────┐");
  EXPECT_EQ(con_.screen().TextAt(3, 10, 6), "│    │");
  EXPECT_EQ(con_.screen().TextAt(4, 10, 6), "│    │");
  EXPECT_EQ(con_.screen().TextAt(5, 10, 6), "└────┘");
  EXPECT_EQ(at(3, 12).attr, 0x1F);
  // Shadow: column 16 from row 3 to 6, row 6 from column 11 to 16, characters kept.
  for (int r = 3; r <= 6; ++r) EXPECT_EQ(at(r, 16), (Cell{before.at(r, 16).ch, 8})) << r;
  for (int c = 11; c <= 16; ++c) EXPECT_EQ(at(6, c), (Cell{before.at(6, c).ch, 8})) << c;
  // The shadow is the box moved one cell down and right, so it misses the row beside the top edge
  // and the column under the left edge.
  EXPECT_EQ(at(2, 16), before.at(2, 16));
  EXPECT_EQ(at(6, 10), before.at(6, 10));
}

// Positions follow the numeric keypad: 1, 3, 7 and 9 put the shadow at that corner, 0 and 5 give
// none. For 1 the box moves to rows 6-8, columns 9-11; what the box itself does not cover is the
// five cells listed.
TEST_F(VideoTest, ShadowPositionsAndNegativeShadowAttribute) {
  struct Case {
    int pos;
    std::vector<std::pair<int, int>> shadow;  // (row, col) of every shadow cell
  };
  // Box rows 5-7, columns 10-12.
  const Case cases[] = {
      {1, {{6, 9}, {7, 9}, {8, 9}, {8, 10}, {8, 11}}},
      {3, {{6, 13}, {7, 13}, {8, 13}, {8, 11}, {8, 12}}},
      {7, {{4, 9}, {4, 10}, {4, 11}, {5, 9}, {6, 9}}},
      {9, {{4, 11}, {4, 12}, {4, 13}, {5, 13}, {6, 13}}},
      {0, {}},
      {5, {}},
  };
  for (const Case& c : cases) {
    con_.screen() = ScreenBuffer{};
    ATT(con_, 0, 0, 24, 79, 0x30);
    BXX(con_, 5, 10, 7, 12, 0x1F, c.pos, -3);
    for (auto [r, col] : c.shadow)
      EXPECT_EQ(at(r, col).attr, 7) << c.pos << ": " << r << "," << col;
    // Neither the ground (0x30) nor the box (0x1F) has attribute 7, so counting over the whole
    // screen also finds shadow cells drawn outside the list.
    int count = 0;
    for (int r = 0; r < 25; ++r) {
      for (int col = 0; col < 80; ++col) count += at(r, col).attr == 7;
    }
    EXPECT_EQ(count, static_cast<int>(c.shadow.size())) << "position " << c.pos;
  }
}

TEST_F(VideoTest, ShadowBeyondTheRightAndBottomEdgeIsClipped) {
  FillPattern();
  ScreenBuffer before = con_.screen();
  BXX(con_, 20, 70, 24, 79, 0x1F, 3, 8);
  EXPECT_EQ(con_.screen().TextAt(20, 70, 10), "┌────────┐");
  EXPECT_EQ(con_.screen().TextAt(24, 70, 10), "└────────┘");
  // No shadow column or row exists; nothing wrapped onto the next row or the top.
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      if (r >= 20 && c >= 70) continue;
      EXPECT_EQ(at(r, c), before.at(r, c)) << r << "," << c;
    }
  }
  // This box touches only the right edge, so the shadow loses its column 80 but keeps its bottom
  // row.
  con_.screen() = before;
  BXX(con_, 5, 70, 10, 79, 0x1F, 3, 8);
  for (int c = 71; c <= 79; ++c) EXPECT_EQ(at(11, c).attr, 8) << c;
  // Column 80 of row r would be column 0 of row r + 1 in a linear screen buffer; those cells must
  // be untouched.
  for (int r = 6; r <= 11; ++r) EXPECT_EQ(at(r + 1, 0), before.at(r + 1, 0)) << r;
}

TEST_F(VideoTest, FrameTextsGiveTheirCharactersAndFill) {
  // The frame text runs clockwise from the top left corner: corner, top, corner, right, corner,
  // bottom, corner, left, and ninth the fill.
  BXX(con_, 0, 0, 3, 3, 0x1F, 0, 8, Cp437("╓─╖║╜─╙║▒"));
  EXPECT_EQ(con_.screen().TextAt(0, 0, 4), "╓──╖");
  EXPECT_EQ(con_.screen().TextAt(1, 0, 4), "║▒▒║");
  EXPECT_EQ(con_.screen().TextAt(3, 0, 4), "╙──╜");
  // Eight characters: no fill, the inside stays as it was.
  con_.Say(6, 1, "ab");
  BXX(con_, 5, 0, 7, 3, 0x1F, 0, 8, Cp437("┌─╖║╝═╘│"));
  EXPECT_EQ(con_.screen().TextAt(5, 0, 4), "┌──╖");
  EXPECT_EQ(con_.screen().TextAt(6, 0, 4), "│ab║");
  EXPECT_EQ(con_.screen().TextAt(7, 0, 4), "╘══╝");
  // A short frame: the missing edge characters are blanks.
  BXX(con_, 10, 0, 12, 3, 0x1F, 0, 8, "+-");
  // '+' is the corner and '-' the top edge; the right corner has no character, hence the blank at
  // the end.
  EXPECT_EQ(con_.screen().TextAt(10, 0, 4), "+-- ");
  EXPECT_EQ(con_.screen().TextAt(12, 0, 4), "    ");
}

TEST_F(VideoTest, ExplodeEndsWithExactlyTheCellsOfTheBoxDrawnAtOnce) {
  struct Box {
    int t, l, b, r, shadow;
  };
  const Box boxes[] = {
      {6, 17, 17, 62, 3},  {8, 30, 12, 49, 1}, {2, 40, 22, 44, 7},
      {10, 10, 10, 10, 9}, {5, 5, 6, 70, 3},   {0, 0, 24, 79, 3},
      {3, 60, 20, 79, 3},  {-2, -3, 4, 8, 1},  {12, 20, 13, 21, 9},
  };
  for (const Box& x : boxes) {
    FillPattern();
    BXX(con_, x.t, x.l, x.b, x.r, 0x4E, x.shadow, 8, Cp437("╓─╖║╜─╙║ "));
    ScreenBuffer at_once = con_.screen();
    // The same pattern is laid again so that both drawings start from equal screens; anything left
    // over from a smaller stage of the animation then shows as a difference.
    FillPattern();
    XBXX(con_, x.t, x.l, x.b, x.r, 0x4E, x.shadow, 8, Cp437("╓─╖║╜─╙║ "), 50);
    EXPECT_EQ(con_.screen(), at_once) << x.t << "," << x.l << "," << x.b << "," << x.r;
  }
}

TEST_F(VideoTest, ExplodeAnimatesBrieflyAndOnlyWithADelay) {
  // Time is read from the fixture's clock, so it measures the waiting the routine asks for, not
  // the speed of the machine.
  int64_t start = clock_.MonotonicMillis();
  XBXX(con_, 0, 0, 24, 79, 0x1F, 3, 8, "", 50);
  int64_t took = clock_.MonotonicMillis() - start;
  EXPECT_GT(took, 0);
  EXPECT_LT(took, 100);
  start = clock_.MonotonicMillis();
  XBXX(con_, 0, 0, 24, 79, 0x1F, 3, 8, "", 0);
  EXPECT_EQ(clock_.MonotonicMillis(), start);
}

TEST_F(VideoTest, ExplodeBringsCornersIntoTheScreen) {
  XBXX(con_, 30, 90, 40, 100, 0x1F, 0, 8, "", 0);  // top, left beyond: 0; bottom, right: 24, 79
  EXPECT_EQ(con_.screen().TextAt(0, 0, 1), "┌");
  EXPECT_EQ(con_.screen().TextAt(24, 79, 1), "┘");
  // Cleared so that the corners of the first box cannot satisfy the checks of the second.
  con_.screen() = ScreenBuffer{};
  XBXX(con_, 20, 50, 10, 40, 0x1F, 0, 8, "", 0);  // reversed: bottom 24, right 79
  EXPECT_EQ(con_.screen().TextAt(20, 50, 1), "┌");
  EXPECT_EQ(con_.screen().TextAt(24, 79, 1), "┘");
}

TEST_F(VideoTest, ImplodeRestoresEveryCellOfTheRegion) {
  struct Region {
    int t, l, b, r;
  };
  const Region regions[] = {{6, 17, 18, 63}, {0, 0, 24, 79}, {10, 5, 10, 60}, {2, 40, 22, 40},
                            {3, 3, 4, 4},    {7, 8, 12, 9},  {5, 5, 5, 5}};
  for (const Region& g : regions) {
    FillPattern();
    ScreenBuffer before = con_.screen();
    std::string saved = con_.screen().SaveRegion(g.t, g.l, g.b, g.r);
    ATT(con_, 0, 0, 24, 79, 0x11, "#");
    // Inside the region the saved cells must return; outside it the '#' cover must survive, so the
    // shrinking box may leave no trace on either side.
    ScreenBuffer covered = con_.screen();
    IMBOX(con_, g.t, g.l, g.b, g.r, saved, 20);
    for (int r = 0; r < 25; ++r) {
      for (int c = 0; c < 80; ++c) {
        bool inside = r >= g.t && r <= g.b && c >= g.l && c <= g.r;
        ASSERT_EQ(at(r, c), inside ? before.at(r, c) : covered.at(r, c))
            << g.t << "," << g.l << "," << g.b << "," << g.r << " at " << r << "," << c;
      }
    }
  }
}

TEST_F(VideoTest, ImplodeWithAShortSaveRestoresWhatItHas) {
  ATT(con_, 0, 0, 24, 79, 0x11, "#");
  // A save holds a character and an attribute byte per cell, row by row: "aAbB" is 'a' with
  // attribute 'A', then 'b' with 'B'. The other four cells keep the cover.
  IMBOX(con_, 0, 0, 1, 2, "aAbB", 20);  // two cells of six
  EXPECT_EQ(con_.screen().TextAt(0, 0, 3), "ab#");
  EXPECT_EQ(con_.screen().TextAt(1, 0, 3), "###");
}

TEST_F(VideoTest, CornersOffTheScreenOrReversedNeverCrash) {
  // The INT_MIN and INT_MAX rows matter because a width taken as right - left + 1 does not fit in
  // an int there.
  const int corners[][4] = {
      {-5, -5, 30, 100},
      {30, 90, 40, 100},
      {10, 10, 5, 5},
      {24, 79, 24, 79},
      {-1, -1, -1, -1},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
  };
  // 25 rows x 80 columns x 2 bytes, enough for the whole screen.
  std::string saved(4000, 'x');
  for (const auto& k : corners) {
    ATT(con_, k[0], k[1], k[2], k[3], 0x20, "a");
    PRNT(con_, k[0], k[1], "text", 0x20);
    for (int pos : {0, 1, 3, 7, 9}) {
      BXX(con_, k[0], k[1], k[2], k[3], 0x1F, pos, 8);
      XBXX(con_, k[0], k[1], k[2], k[3], 0x1F, pos, 8, "", 50);
    }
    IMBOX(con_, k[0], k[1], k[2], k[3], saved, 20);
  }
  // There is no result to compare; reaching this line is the check.
  SUCCEED();
}

}  // namespace
}  // namespace tillora::ui
