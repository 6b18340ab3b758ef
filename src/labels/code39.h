// Code 39 bar codes drawn with PCL rectangles: the symbol table, the bar
// elements of the two label sizes and the printer string of one bar code.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tillora::labels {

// The 44 characters of the symbol set; "*" is the start and stop character.
inline constexpr std::string_view VALIDCHARS = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
inline constexpr char kStartStop = '*';

// DEF_CODE39: the pattern of each character of VALIDCHARS, at the same
// position. A pattern is nine elements, bar, space, bar, ... bar (five bars,
// four spaces), written 'n' for narrow and 'w' for wide: "1" is "wnnwnnnnw".
const std::array<std::string_view, 44>& DEF_CODE39();

enum class BarSize { kSmall, kLarge };

// The printer strings of the bar elements of one label size.
struct BarElements {
  int narrow = 0;      // SMALL_BAR, in dots
  int wide = 0;        // WIDE_BAR: narrow x 2.25, halves rounded up
  int height = 0;      // the bar height: 2 (small) or 4 (large) text lines
  std::string NB, WB;  // a narrow or wide bar, then the cursor past it
  std::string NS, WS;  // the cursor past a narrow or wide space
  std::string TOP;     // the cursor one text line up
  std::string END;     // and down again
};

// Small: narrow 4, wide 9, height 100 dots. Large: 6, 14, 200.
BarElements BarElementsFor(BarSize size);

// BARCODE: the printer string of the bar code of `bar_text` (right-trimmed)
// framed by the start and stop character: TOP, then each character's pattern
// followed by a narrow space (after the stop character too), then END, so
// the bars stand from one text line above the cursor and the cursor ends on
// its line, right of the symbol. No check character is added. A character
// with no pattern, and a "*" inside the text (a scanner would read it as the
// end of the symbol), is printed as the character itself, followed by the
// narrow space, so a scanner never reads a code the text does not hold.
std::string BARCODE(const BarElements& bars, std::string_view bar_text);

}  // namespace tillora::labels
