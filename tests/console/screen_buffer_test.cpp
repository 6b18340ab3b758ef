/*
 * Checks that the screen buffer clips writes, saves, restores and fills to its 25 by 80 cells, and
 * that scrolling stays within a region. Regions are given by inclusive corners, top and left
 * before bottom and right. The last test covers the code page conversion that gives the screen its
 * one-byte characters.
 */
#include "screen/console/screen_buffer.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace tillora::con {
namespace {

TEST(ScreenBufferTest, TextIsClippedAtTheRightEdgeAndOffScreenCellsIgnored) {
  ScreenBuffer screen;
  screen.Text(0, 76, "ABCDEFG", 0x1F);
  EXPECT_EQ(screen.TextAt(0, 76, 4), "ABCD");
  EXPECT_EQ(screen.at(0, 79).attr, 0x1F);
  screen.Put(25, 0, 'X', 0x07);
  screen.Put(-1, 5, 'X', 0x07);
  // X and Y fall on columns -2 and -1 and are dropped; Z lands on column 0.
  screen.Text(3, -2, "XYZ", 0x07);
  EXPECT_EQ(screen.TextAt(3, 0, 2), "Z ");
}

TEST(ScreenBufferTest, SaveAndRestoreTouchOnlyOnScreenCells) {
  ScreenBuffer screen;
  screen.Fill(0, 0, 24, 79, 0xB1, 0x01);
  ScreenBuffer before = screen;
  // A region hanging over the bottom-right corner.
  std::string saved = screen.SaveRegion(20, 70, 26, 82);
  // Only rows 20 to 24 and columns 70 to 79 exist, and each cell takes two bytes.
  EXPECT_EQ(saved.size(), 5u * 10u * 2u);
  screen.Fill(20, 70, 24, 79, 'X', 0x4E);
  screen.RestoreRegion(20, 70, 26, 82, saved);
  EXPECT_EQ(screen, before);
  EXPECT_TRUE(screen.SaveRegion(30, 90, 40, 100).empty());
  screen.RestoreRegion(5, 5, 4, 4, "garbage");  // reversed: nothing happens
  EXPECT_EQ(screen, before);
}

TEST(ScreenBufferTest, ScrollMovesRowsAndBlanksTheIncomingOnes) {
  ScreenBuffer screen;
  for (int r = 7; r <= 16; ++r)
    screen.Text(r, 10, std::string(1, static_cast<char>('A' + r - 7)), 0x07);
  screen.Scroll(7, 10, 16, 20, -1, 0x17);  // down one line
  EXPECT_EQ(screen.TextAt(7, 10, 1), " ");
  EXPECT_EQ(screen.at(7, 10).attr, 0x17);
  EXPECT_EQ(screen.TextAt(8, 10, 1), "A");
  EXPECT_EQ(screen.TextAt(16, 10, 1), "I");
  // A positive count moves rows up: B, on row 9 since the first scroll, reaches row 7.
  screen.Scroll(7, 10, 16, 20, 2, 0x07);
  EXPECT_EQ(screen.TextAt(7, 10, 1), "B");
  EXPECT_EQ(screen.TextAt(16, 10, 1), " ");
}

TEST(Cp437Test, RoundTripsEveryGlyph) {
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Cp437(Utf8(one)), one) << "byte " << b;
  }
  EXPECT_EQ(Cp437("┤ SORT BY ├"), "\xB4 SORT BY \xC3");
  EXPECT_EQ(Utf8("\x18\x19\x1A\x1B"), "↑↓→←");
  EXPECT_EQ(Cp437("€"), "?");
  EXPECT_EQ(Cp437("\xFF\xC3"), "??");  // malformed UTF-8
}

}  // namespace
}  // namespace tillora::con
