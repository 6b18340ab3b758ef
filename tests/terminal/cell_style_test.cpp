#include "screen/terminal/cell_style.h"

#include <gtest/gtest.h>

namespace tillora::term {
namespace {

TEST(CellStyleTest, DepthFromColoursAndPairs) {
  EXPECT_EQ(DepthFor(false, 256, 65536), ColourDepth::kMono);
  EXPECT_EQ(DepthFor(true, 256, 65536), ColourDepth::kSixteen);
  EXPECT_EQ(DepthFor(true, 16, 256), ColourDepth::kBrightForeground);  // 255 usable pairs
  EXPECT_EQ(DepthFor(true, 16, 64), ColourDepth::kEight);
  EXPECT_EQ(DepthFor(true, 8, 64), ColourDepth::kEight);
}

TEST(CellStyleTest, AttributeBytesAtEachDepth) {
  struct {
    uint8_t attr;
    ColourDepth depth;
    CellStyle expected;
  } cases[] = {
      // GR+/B: bright yellow (terminal colour 11) on blue (4).
      {0x1E, ColourDepth::kSixteen, {11, 4, false, false}},
      {0x1E, ColourDepth::kBrightForeground, {11, 4, false, false}},
      {0x1E, ColourDepth::kEight, {3, 4, true, false}},
      // W+/R*: bright background only where 16 backgrounds exist.
      {0xCF, ColourDepth::kSixteen, {15, 9, false, false}},
      {0xCF, ColourDepth::kBrightForeground, {15, 1, false, false}},
      {0xCF, ColourDepth::kEight, {7, 1, true, false}},
      // BG/RB: cyan (6) on magenta (5); N+/N, the shadow colour: bold black.
      {0x53, ColourDepth::kEight, {6, 5, false, false}},
      {0x08, ColourDepth::kEight, {0, 0, true, false}},
      // Monochrome: a light background is reverse video, bright is bold.
      {0x70, ColourDepth::kMono, {-1, -1, false, true}},
      {0x0F, ColourDepth::kMono, {-1, -1, true, false}},
      {0x1F, ColourDepth::kMono, {-1, -1, true, false}},
      {0x07, ColourDepth::kMono, {-1, -1, false, false}},
  };
  for (const auto& c : cases) {
    CellStyle style = StyleOf(c.attr, c.depth);
    EXPECT_EQ(style, c.expected) << "attribute " << int{c.attr} << " depth "
                                 << static_cast<int>(c.depth) << ": got fg " << style.fg << " bg "
                                 << style.bg << " bold " << style.bold;
  }
}

}  // namespace
}  // namespace tillora::term
