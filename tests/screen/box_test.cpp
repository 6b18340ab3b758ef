/*
 * Draws boxes over a patterned screen and closes them again, comparing the screen and the colour
 * with copies taken beforehand. MAKEBOX returns a handle, a string holding the caller's colour,
 * the corners of the saved region and the cells that were there; UNBOX needs nothing else to put
 * them back. Because a handle holds the screen as it was at opening, nested boxes must be closed
 * in reverse order. The later tests try corners, colours and handles that are out of range or
 * malformed.
 */
#include "screen/box.h"

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "screen/text_utils.h"

namespace tillora::ui {
namespace {

class BoxTest : public KitTest {};

TEST_F(BoxTest, HandleHoldsColourCornersAndCellsAndUnboxGivesAllBack) {
  FillPattern();
  con_.SetColour("W/B,R/W");
  con::ScreenBuffer before = con_.screen();
  con::Colour colour_before = con_.colour();

  // The box covers rows 6 to 17 and columns 17 to 62. Shadow 3 adds a row below and a column to
  // the right, so the saved region ends at 18 and 63: 13 rows by 47 columns at two bytes a cell,
  // after 30 bytes of colour and 8 of corners.
  std::string box = MAKEBOX(kit_, 6, 17, 17, 62, "GR+/R", 3);
  EXPECT_EQ(box.substr(0, 30), ADDSPACE("W/B,R/W,N/N,N/N,N/W", 30));
  EXPECT_EQ(box.substr(30, 8), " 6171863") << "top, left, bottom, right of box and shadow";
  EXPECT_EQ(box.size(), 38u + 13 * 47 * 2);
  std::string first_cell = {static_cast<char>(before.at(6, 17).ch),
                            static_cast<char>(before.at(6, 17).attr)};
  EXPECT_EQ(box.substr(38, 2), first_cell);
  EXPECT_EQ(con_.standard(), 0x4E);  // the box's colour stays current
  EXPECT_EQ(Text(6, 17, 46), "╓────────────────────────────────────────────╖");
  EXPECT_EQ(Text(17, 17, 46), "╙────────────────────────────────────────────╜");
  EXPECT_EQ(Text(10, 17, 46), "║                                            ║");
  EXPECT_EQ(con_.screen().at(10, 40).attr, 0x4E);
  EXPECT_EQ(con_.screen().at(18, 18).attr, 8);  // shadow below and right
  EXPECT_EQ(con_.screen().at(7, 63).attr, 8);
  // The shadow starts one column in from the left, so this corner is saved in the handle but never
  // painted.
  EXPECT_EQ(con_.screen().at(18, 17), before.at(18, 17));

  UNBOX(kit_, box);
  EXPECT_EQ(con_.screen(), before);
  EXPECT_EQ(con_.colour().pairs, colour_before.pairs);
}

TEST_F(BoxTest, BoxAtTheBottomRightSavesAndRestoresOnlyCellsOnTheScreen) {
  FillPattern();
  con::ScreenBuffer before = con_.screen();
  // The shadow would need row 25 and column 80, which do not exist. The region is clipped to the
  // box itself, 5 rows by 10 columns.
  std::string box = MAKEBOX(kit_, 20, 70, 24, 79, kit_.v.C_POPCOL, 3);
  EXPECT_EQ(box.substr(30, 8), "20702479");
  EXPECT_EQ(box.size(), 38u + 5 * 10 * 2);
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      if (r < 20 || c < 70) {
        ASSERT_EQ(con_.screen().at(r, c), before.at(r, c)) << r << "," << c;
      }
    }
  }
  UNBOX(kit_, box);
  EXPECT_EQ(con_.screen(), before);
}

// The shadow number follows the numeric keypad: 1 is below left, 3 below right, 7 above left, 9
// above right, and 0 is none. For the box 4,10 to 6,11, shadow 7 moves the saved top to 3 and the
// left to 9.
TEST_F(BoxTest, ShadowSidesWidenTheSavedRegion) {
  struct Case {
    int shadow;
    std::string corners;
  };
  const Case cases[] = {
      {1, " 4 9 711"}, {3, " 410 712"}, {7, " 3 9 611"}, {9, " 310 612"}, {0, " 410 611"}};
  for (const Case& c : cases) {
    std::string box = MAKEBOX(kit_, 4, 10, 6, 11, "", c.shadow);
    EXPECT_EQ(box.substr(30, 8), c.corners) << "shadow " << c.shadow;
    UNBOX(kit_, box);
  }
}

TEST_F(BoxTest, NestedBoxesClosedInReverseOrderRestoreEverything) {
  FillPattern();
  con_.SetColour("W/B,R/W");
  con::ScreenBuffer before = con_.screen();
  std::string outer = MAKEBOX(kit_, 3, 5, 20, 70, kit_.v.C_POPCOL);
  con_.Say(4, 7, "outer text");
  con::ScreenBuffer with_outer = con_.screen();
  // The inner handle records the outer box's cells and its colour, which is why closing it brings
  // back 0x70 and not the first caller's 0x17.
  std::string inner = MAKEBOX(kit_, 8, 30, 12, 50, "GR+/R", 9);
  UNBOX(kit_, inner);
  EXPECT_EQ(con_.screen(), with_outer);
  EXPECT_EQ(con_.standard(), 0x70);  // the pop-up colour again
  UNBOX(kit_, outer);
  EXPECT_EQ(con_.screen(), before);
  EXPECT_EQ(con_.standard(), 0x17);
}

TEST_F(BoxTest, CornersOffTheScreenOrReversedAreRestoredToo) {
  const int corners[][4] = {{30, 90, 40, 100}, {10, 50, 5, 40}, {-3, -4, 5, 6}, {22, 75, 30, 90}};
  for (const auto& k : corners) {
    FillPattern();
    con::ScreenBuffer before = con_.screen();
    for (int shadow : {0, 1, 3, 7, 9}) {
      std::string box = MAKEBOX(kit_, k[0], k[1], k[2], k[3], kit_.v.C_POPCOL, shadow);
      UNBOX(kit_, box);
      ASSERT_EQ(con_.screen(), before)
          << k[0] << "," << k[1] << "," << k[2] << "," << k[3] << " shadow " << shadow;
    }
  }
}

// The handle stores the caller's colour, not the box's, so even an 80-character box colour cannot
// push the corners out of their place after byte 30.
TEST_F(BoxTest, AnyColourTextAndAnyHandleText) {
  const std::string colours[] = {"",
                                 "xyz",
                                 ",,,,,,,,",
                                 "W+/",
                                 "/",
                                 "GR+*/R*",
                                 "N/W,W+/N,,,W+/N ",
                                 std::string(80, 'W'),
                                 "\xFF\x01/\x80"};
  for (const std::string& colour : colours) {
    con_.SetColour("W/B,R/W");
    con::Colour before = con_.colour();
    std::string box = MAKEBOX(kit_, 5, 5, 10, 30, colour);
    UNBOX(kit_, box);
    EXPECT_EQ(con_.colour().pairs, before.pairs) << "colour \"" << colour << "\"";
  }
  FillPattern();
  con::ScreenBuffer before = con_.screen();
  std::string good = MAKEBOX(kit_, 5, 5, 10, 30);
  // A handle needs 38 bytes before its cells. These are empty, too short, one byte short, with
  // letters for a corner, or with two of the four corners; UNBOX must leave the screen alone for
  // each.
  const std::string handles[] = {"", "garbage", good.substr(0, 37), good.substr(0, 30) + "ab121314",
                                 good.substr(0, 30) + " 5 5"};
  // The box behind good is still drawn, so the screen is put back directly to give the handles a
  // known start.
  con_.screen() = before;
  for (const std::string& h : handles) {
    UNBOX(kit_, h);
    EXPECT_EQ(con_.screen(), before) << "handle \"" << h << "\"";
  }
  UNBOX(kit_, good.substr(0, good.size() / 2));  // a cut handle restores what it holds
}

}  // namespace
}  // namespace tillora::ui
