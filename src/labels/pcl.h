// The HP PCL byte strings of the laser labels. ESC is the byte 0x1B; numbers
// are decimal. Positions are text rows and columns (the row pitch is 50 dots,
// 6 lines per inch; the column pitch follows the character pitch); dimensions
// are printer dots, 300 per inch.
#pragma once

#include <string>
#include <string_view>

namespace tillora::labels::pcl {

inline constexpr std::string_view kReset =
    "\x1B"
    "E";
inline constexpr std::string_view kPortrait = "\x1B&l0O";
inline constexpr std::string_view kRoman8 = "\x1B(8U";
inline constexpr std::string_view kCourier = "\x1B(s3T";
inline constexpr std::string_view PITCH10 = "\x1B(s10H";  // 10 characters per inch
inline constexpr std::string_view PITCH15 = "\x1B(s15H";  // 15 characters per inch
inline constexpr std::string_view kFixedSpacing = "\x1B(s0P";
inline constexpr std::string_view kManualFeed = "\x1B&l2H";

// Dots per text line (DPL): one line at 6 lines per inch.
inline constexpr int kDotsPerLine = 50;

// The cursor to text row `row` and column `col`: ESC "&a" row "R" ESC "&a"
// col "C", numbers without leading blanks.
std::string POSITION(int row, int col);

// A solid black rectangle `width` x `height` dots with its top left corner at
// the cursor, then the cursor `width` dots to the right:
// ESC "*c" width "a" height "b0P" ESC "*p+" width "X". The width is written
// in two characters, right-aligned (" 4"); the height without leading blanks.
std::string Bar(int width, int height);

// The cursor `width` dots to the right: ESC "*p+" width "X", the width written
// as in Bar.
std::string MoveRight(int width);

// The cursor one text line up or down: ESC "*p-50Y", ESC "*p+50Y".
inline constexpr std::string_view kLineUp = "\x1B*p-50Y";
inline constexpr std::string_view kLineDown = "\x1B*p+50Y";

}  // namespace tillora::labels::pcl
