/*
 * Picks a colour depth from what the terminal reports, then turns an attribute byte into terminal
 * colours and video attributes for that depth.
 */
#include "screen/terminal/cell_style.h"

namespace tillora::term {
namespace {

// PC colour number (blue = 1, red = 4) to the terminal's (red = 1, blue = 4).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

ColourDepth DepthFor(bool has_colours, int colours, int pairs) {
  if (!has_colours) return ColourDepth::kMono;
  // One pair is set aside, so 16 x 16 combinations need 257 pairs; a report of 256 leaves 255,
  // enough for 16 x 8 = 128.
  if (colours >= 16 && pairs - 1 >= 256) return ColourDepth::kSixteen;
  if (colours >= 16 && pairs - 1 >= 128) return ColourDepth::kBrightForeground;
  return ColourDepth::kEight;
}

CellStyle StyleOf(uint8_t attr, ColourDepth depth) {
  int fg = attr & 0x0F;
  int bg = attr >> 4;
  CellStyle style;
  switch (depth) {
    case ColourDepth::kMono:
      style.bold = (fg & 8) != 0;
      style.reverse = (bg & 7) > (fg & 7);
      break;
    case ColourDepth::kEight:
      style.fg = kAnsiOf[fg & 7];
      style.bg = kAnsiOf[bg & 7];
      style.bold = (fg & 8) != 0;
      break;
    case ColourDepth::kBrightForeground:
      style.fg = kAnsiOf[fg & 7] + (fg & 8);
      style.bg = kAnsiOf[bg & 7];
      break;
    case ColourDepth::kSixteen:
      // 0x1E: foreground 14 is 6 plus the bright bit, giving 3 + 8 = 11, on background 4.
      style.fg = kAnsiOf[fg & 7] + (fg & 8);
      style.bg = kAnsiOf[bg & 7] + (bg & 8);
      break;
  }
  return style;
}

}  // namespace tillora::term
