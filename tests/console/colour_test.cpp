/*
 * Checks how ParseColour turns colour strings into screen attributes, and what it keeps from an
 * earlier setting.
 */
#include "screen/console/colour.h"

#include <gtest/gtest.h>

namespace tillora::con {
namespace {

TEST(ColourTest, ParsesPairsCaseInsensitively) {
  struct Case {
    const char* text;
    uint8_t standard;
    uint8_t enhanced;
  } cases[] = {
      {"W/B,R/W", 0x17, 0x74},
      {"gr+/b", 0x1E, 0x70},  // second pair from the default
      {"rg+/b", 0x1E, 0x70},
      {"GR+/R", 0x4E, 0x70},
      {"w/g", 0x27, 0x70},
      {"W+/BG", 0x3F, 0x70},
      {"B/BG,B/W,,,W+/BG", 0x31, 0x71},
      {"/W", 0x70, 0x70},
      {"W", 0x07, 0x70},
      {"W+", 0x0F, 0x70},
      {"N/W,W+/N,,,W+/N ", 0x70, 0x0F},
      {"BR/N", 0x05, 0x70},
      {"RB/N", 0x05, 0x70},
      {"W*/B", 0x97, 0x70},
      {"", 0x07, 0x70},
      {",,,,,,,,,,", 0x07, 0x70},
      {"?!/!!,+", 0x00, 0x08},
      {"/", 0x00, 0x70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Colour colour = ParseColour(c.text);
    EXPECT_EQ(colour.standard(), c.standard);
    EXPECT_EQ(colour.enhanced(), c.enhanced);
    EXPECT_EQ(colour.text, c.text);
  }
}

TEST(ColourTest, EmptyPairsKeepThePreviousSetting) {
  Colour before = ParseColour("W/B,R/W,N/N,N/N,GR+/B");
  Colour after = ParseColour("N/W,W+/N,,,W+/N ", before);
  EXPECT_EQ(after.standard(), 0x70);
  EXPECT_EQ(after.pairs[Colour::kBorder], before.pairs[Colour::kBorder]);
  EXPECT_EQ(after.unselected(), 0x0F);
  // A string that ends early counts like one with empty pairs: the enhanced "R/W", 0x74, stays.
  Colour only_first = ParseColour("W/R", before);
  EXPECT_EQ(only_first.enhanced(), 0x74);
}

}  // namespace
}  // namespace tillora::con
