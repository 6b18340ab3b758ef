// A model of a laser printer for the tests: reads the PCL bytes the labels
// send and gives back, page by page, the filled rectangles and the texts
// where the printer puts them, and a page as a bitmap that a bar-code reader
// can decode.
//
// Positions are dots at 300 per inch from the top left of the printable area:
// text row r is at y = 50 r; column c at x = c times the character width of
// the pitch in use (30 dots at 10 characters per inch, 20 at 15). A printed
// character moves the cursor one character width right; a rectangle is drawn
// down and to the right of the cursor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tillora::labels::testing {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PlacedText {
  int x = 0, y = 0;
  std::string text;  // consecutive characters printed from (x, y)
};

struct Page {
  std::vector<Rect> rects;
  std::vector<PlacedText> texts;
  bool empty() const { return rects.empty() && texts.empty(); }
};

// The pages of a print job: each form feed ends one (an empty page too, as a
// printer feeds it); a reset ends a page that has something on it; what is
// left at the end is a last page when it is not empty. A sequence the model
// does not know is a test failure.
std::vector<Page> ReadPcl(std::string_view bytes);

// The page as a portable bitmap (PBM, binary), 8.5 x 11 inches at 300 dots
// per inch, the rectangles black.
std::string PageBitmap(const Page& page);

}  // namespace tillora::labels::testing
