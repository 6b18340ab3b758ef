// The 25 x 80 text screen: a code page 437 byte and an attribute byte per cell
// (background * 16 + foreground). Everything draws here; the terminal shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tillora::con {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class ScreenBuffer {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  static bool InRange(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
  }

  // REQUIRES: InRange(row, col).
  Cell& at(int row, int col) { return cells_[row * kCols + col]; }
  const Cell& at(int row, int col) const { return cells_[row * kCols + col]; }

  // Writes one cell; a cell off the screen is ignored.
  void Put(int row, int col, uint8_t ch, uint8_t attr);
  // Gives a cell the attribute only.
  void Paint(int row, int col, uint8_t attr);
  // Writes text from (row, col) onward, clipped at the right edge.
  void Text(int row, int col, std::string_view cp437, uint8_t attr);
  // Fills the rectangle (clipped to the screen; nothing when reversed).
  void Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr);
  // Scrolls the rectangle up by `lines` (down when negative), blanking the rows
  // that come in with `attr`; 0 lines blanks the whole rectangle.
  void Scroll(int top, int left, int bottom, int right, int lines, uint8_t attr);

  // The cells of a rectangle clipped to the screen, row by row, character then
  // attribute per cell. Restore takes the same rectangle back; its clipping is
  // the same, so only on-screen cells are ever touched.
  std::string SaveRegion(int top, int left, int bottom, int right) const;
  void RestoreRegion(int top, int left, int bottom, int right, std::string_view saved);

  // Row text as UTF-8 (code page 437 glyphs), for tests and diagnostics.
  std::string RowText(int row) const;
  // `width` characters of a row from `col`, as UTF-8.
  std::string TextAt(int row, int col, int width) const;

  bool operator==(const ScreenBuffer&) const = default;

 private:
  std::array<Cell, kRows * kCols> cells_{};
};

// Clips a rectangle to the screen; false when nothing of it is on the screen.
bool ClipToScreen(int* top, int* left, int* bottom, int* right);

}  // namespace tillora::con
