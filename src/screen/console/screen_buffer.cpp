/*
 * Draws on, scrolls, saves and reads back the grid of screen cells. Calls that take a rectangle
 * narrow its corners with ClipToScreen before they index with at(), which checks nothing itself;
 * the others test InRange cell by cell. Fill also does the blanking for Scroll, and SaveRegion and
 * RestoreRegion share one byte layout.
 */
#include "screen/console/screen_buffer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace tillora::con {

// Changes the caller's corners in place, even when it returns false. Corners 20 to 30 become 20 to
// 24, while 30 to 40 become 30 to 24, which is reversed and so reported as off the screen.
bool ClipToScreen(int* top, int* left, int* bottom, int* right) {
  *top = std::max(*top, 0);
  *left = std::max(*left, 0);
  *bottom = std::min(*bottom, ScreenBuffer::kRows - 1);
  *right = std::min(*right, ScreenBuffer::kCols - 1);
  return *top <= *bottom && *left <= *right;
}

void ScreenBuffer::Put(int row, int col, uint8_t ch, uint8_t attr) {
  if (InRange(row, col)) at(row, col) = Cell{ch, attr};
}

void ScreenBuffer::Paint(int row, int col, uint8_t attr) {
  if (InRange(row, col)) at(row, col).attr = attr;
}

void ScreenBuffer::Text(int row, int col, std::string_view cp437, uint8_t attr) {
  for (size_t i = 0; i < cp437.size(); ++i) {
    // Put drops what lies off either side, so text starting at column -2 shows from its third
    // character on.
    Put(row, col + static_cast<int>(i), static_cast<uint8_t>(cp437[i]), attr);
  }
}

void ScreenBuffer::Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  if (!ClipToScreen(&top, &left, &bottom, &right)) return;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) at(r, c) = Cell{ch, attr};
  }
}

void ScreenBuffer::Scroll(int top, int left, int bottom, int right, int lines, uint8_t attr) {
  if (!ClipToScreen(&top, &left, &bottom, &right)) return;
  int height = bottom - top + 1;
  // No row survives a scroll by the full height or more, and the copy loops below rely on a shift
  // smaller than the height.
  if (lines == 0 || lines >= height || -lines >= height) {
    Fill(top, left, bottom, right, ' ', attr);
    return;
  }
  if (lines > 0) {
    // With rows 5 to 9 and 2 lines, rows 5 to 7 take the cells of 7 to 9, then 8 and 9 are
    // blanked. Going downward reads each source row before it is overwritten.
    for (int r = top; r <= bottom - lines; ++r) {
      for (int c = left; c <= right; ++c) at(r, c) = at(r + lines, c);
    }
    Fill(bottom - lines + 1, left, bottom, right, ' ', attr);
  } else {
    int down = -lines;
    // Moving down runs from the bottom up for the same reason; the other direction would copy the
    // top rows over and over.
    for (int r = bottom; r >= top + down; --r) {
      for (int c = left; c <= right; ++c) at(r, c) = at(r - down, c);
    }
    Fill(top, left, top + down - 1, right, ' ', attr);
  }
}

std::string ScreenBuffer::SaveRegion(int top, int left, int bottom, int right) const {
  std::string out;
  if (!ClipToScreen(&top, &left, &bottom, &right)) return out;
  out.reserve(static_cast<size_t>((bottom - top + 1) * (right - left + 1) * 2));
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      out.push_back(static_cast<char>(at(r, c).ch));
      out.push_back(static_cast<char>(at(r, c).attr));
    }
  }
  return out;
}

void ScreenBuffer::RestoreRegion(int top, int left, int bottom, int right, std::string_view saved) {
  if (!ClipToScreen(&top, &left, &bottom, &right)) return;
  size_t i = 0;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c, i += 2) {
      // Text too short for the rectangle ends the restore here, leaving the remaining cells as
      // they are and ignoring an odd last byte.
      if (i + 1 >= saved.size()) return;
      at(r, c) = Cell{static_cast<uint8_t>(saved[i]), static_cast<uint8_t>(saved[i + 1])};
    }
  }
}

std::string ScreenBuffer::TextAt(int row, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width; ++c) {
    // Columns off the screen add nothing, so the result can hold fewer than `width` characters.
    if (InRange(row, c)) AppendUtf8(GlyphOf(at(row, c).ch), &out);
  }
  return out;
}

std::string ScreenBuffer::RowText(int row) const {
  return TextAt(row, 0, kCols);
}

}  // namespace tillora::con
