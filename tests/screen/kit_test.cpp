/*
 * Checks the small screen routines that share one Kit, reading back the kit's variables, the
 * console's colour and cells, and the terminal's bell count. The colour routines change the
 * console's current colour, which later clearing and centring use, so the order of calls within a
 * test matters. The fixture gives each test a fresh kit.
 */
#include "screen/kit.h"

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/cp437.h"

namespace tillora::ui {
namespace {

class KitRoutinesTest : public KitTest {};

TEST_F(KitRoutinesTest, InitsupSetsTheBoxSettings) {
  // These three start from values other than the expected ones, so a setting left alone fails the
  // test.
  kit_.v.C_FRAME = "x";
  kit_.v.C_SHADPOS = 0;
  kit_.v.C_XPLODE = false;
  INITSUP(kit_);
  EXPECT_EQ(Utf8(kit_.v.C_FRAME), "╓─╖║╜─╙║  ");
  EXPECT_EQ(kit_.v.C_POPCOL, "N/W,W+/N,,,W+/N ");
  EXPECT_EQ(kit_.v.C_SHADATT, 8);
  EXPECT_EQ(kit_.v.C_SHADPOS, 3);
  EXPECT_TRUE(kit_.v.C_XPLODE);
}

TEST_F(KitRoutinesTest, ColourSetsAndTheirAttributes) {
  struct Case {
    void (*routine)(Kit&);
    bool colour_set;
    int standard, enhanced;
  };
  // An attribute is background times 16 plus foreground: 0x17 is white (7) on blue (1).
  const Case cases[] = {
      {C1, true, 0x17, 0x74},  {C1, false, 0x07, 0x70},  {C2, true, 0x71, 0x70},
      {C2, false, 0x70, 0x70}, {C3, true, 0x1F, 0x70},   {C3, false, 0x0F, 0x70},
      {C7, true, 0x31, 0x71},  {CGET, true, 0x17, 0x70}, {CGET, false, 0x07, 0x70},
  };
  int i = 0;
  for (const Case& c : cases) {
    con_.SetColour("W/N,N/W,N/N,N/N,N/W");
    kit_.v.CM = c.colour_set;
    c.routine(kit_);
    EXPECT_EQ(STANDARD(kit_), c.standard) << "case " << i;
    EXPECT_EQ(ENHANCED(kit_), c.enhanced) << "case " << i;
    ++i;
  }
  con_.SetColour("GR+/R");
  kit_.v.CM = false;
  C7(kit_);  // the monochrome set has no grid colour
  EXPECT_EQ(con_.colour_text(), "GR+/R");
  kit_.v.CM = true;
  CGET(kit_);
  EXPECT_EQ(con_.colour().unselected(), 0x1F);
}

TEST_F(KitRoutinesTest, FullColourTextSetsEveryPairAgain) {
  con_.SetColour("B/BG,B/W,,,W+/BG");
  std::string text = FullColourText(con_.colour());
  EXPECT_EQ(text, "B/BG,B/W,N/N,N/N,W+/BG");
  con::Colour before = con_.colour();
  // Every pair changes here, so the last comparison fails if the saved text leaves one unset.
  con_.SetColour("GR+*/R*,W/N,G/G,R/R,B/B");
  EXPECT_EQ(FullColourText(con_.colour()), "GR+/R*,W/N,G/G,R/R,B/B");
  con_.SetColour(text);
  EXPECT_EQ(con_.colour().pairs, before.pairs);
}

TEST_F(KitRoutinesTest, ClsCenterCursorBeepAndToday) {
  con_.SetColour("W/B");
  con_.Say(3, 3, "old");
  CLS(kit_);
  EXPECT_EQ(con_.screen().at(3, 3), (con::Cell{' ', 0x17}));
  // Cells hold code page 437 bytes, so the sign is converted first and arrives as 0xB1.
  CLS(kit_, 1, Cp437("▒"));
  EXPECT_EQ(con_.screen().at(0, 0), (con::Cell{0xB1, 1}));
  EXPECT_EQ(con_.screen().at(24, 79), (con::Cell{0xB1, 1}));
  CLS(kit_, 0x4E);
  EXPECT_EQ(con_.screen().at(12, 40), (con::Cell{' ', 0x4E}));

  EXPECT_EQ(CENTER(kit_, 5, "abcd"), "abcd");
  EXPECT_EQ(Text(5, 38, 4), "abcd");
  EXPECT_EQ(CENTER(kit_, 6, "abc"), "abc");
  EXPECT_EQ(Text(6, 38, 3), "abc");  // INT(77 / 2)
  // CLS with 0x4E painted the cells but left the current colour at W/B, so the text is 0x17.
  EXPECT_EQ(con_.screen().at(6, 38).attr, 0x17);

  CURSON(kit_);
  EXPECT_TRUE(kit_.v.CUR_ON);
  EXPECT_TRUE(con_.cursor_visible());
  CURSOFF(kit_);
  EXPECT_FALSE(kit_.v.CUR_ON);
  EXPECT_FALSE(con_.cursor_visible());

  EXPECT_EQ(BEEP(kit_, 3), 3);
  EXPECT_EQ(term_.bells(), 3);
  // A count of 0 rings once, as does no count: 3 + 1 + 1 makes the 5 bells below.
  EXPECT_EQ(BEEP(kit_, 0), 1);
  EXPECT_EQ(BEEP(kit_), 1);
  EXPECT_EQ(term_.bells(), 5);

  EXPECT_EQ(FORMDATE(kit_), "May  5, 1993");
}

}  // namespace
}  // namespace tillora::ui
