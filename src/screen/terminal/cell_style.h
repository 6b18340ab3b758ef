// How an attribute byte (background * 16 + foreground, PC colour numbers) is
// shown with the colours a terminal has.
#pragma once

#include <cstdint>

namespace tillora::term {

enum class ColourDepth {
  kMono,              // no colours: bright is bold, a light background is reverse video
  kEight,             // 8 colours: bright foregrounds bold, bright backgrounds plain
  kBrightForeground,  // 16 colours but not enough pairs for 16 backgrounds
  kSixteen,           // 16 foregrounds on 16 backgrounds
};

// Colours 0-15 are the terminal's (ANSI order: black, red, green, yellow, blue,
// magenta, cyan, white, then the bright ones); -1 in monochrome.
struct CellStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// `colours` and `pairs` as the terminal reports them (COLORS, COLOR_PAIRS);
// pair 0 is the terminal's own and is not used.
ColourDepth DepthFor(bool has_colours, int colours, int pairs);

CellStyle StyleOf(uint8_t attr, ColourDepth depth);

}  // namespace tillora::term
