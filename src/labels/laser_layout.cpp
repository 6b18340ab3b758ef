/*
 * Builds the PCL text of one laser label and works out where the next one goes. Each label is a
 * chain of At pieces, every one positioned on its own from the label's top left place, so a line
 * left out does not move the others. The callers own the place and step it with NextPlace; the
 * columns hold only at the pitch their sheet is laid out for.
 */
#include "labels/laser_layout.h"

#include "labels/pcl.h"
#include "screen/text_utils.h"

namespace tillora::labels {
namespace {

// `s` right-aligned in `width` characters; a longer text is kept whole.
std::string RightAligned(const std::string& s, size_t width) {
  // "12.50" in 15 gets 10 blanks. The size test also keeps the unsigned subtraction from wrapping
  // around for a longer text.
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string At(int row, int col, const std::string& text) {
  return pcl::POSITION(row, col) + text;
}

}  // namespace

// On kTagSheet, (0, 4) goes to columns 38, 72 and 106, then to (3, 4). After (57, 106) the row
// would be 60, beyond 58, so the place becomes (0, 4) and the result is true.
bool NextPlace(const SheetLayout& sheet, SheetPlace& place) {
  int last = sheet.column_count - 1;
  for (int k = 0; k < last; ++k) {
    if (place.col == sheet.columns[k]) {
      place.col = sheet.columns[k + 1];
      return false;
    }
  }
  // Reached from the last column, and also from a column the sheet does not have.
  place.col = sheet.columns[0];
  place.row += sheet.row_step;
  if (place.row <= sheet.last_row) return false;
  place.row = sheet.first_row;
  return true;
}

std::string LaserPriceTag(const LabelItem& item, SheetPlace at) {
  return At(at.row, at.col, item.PROD.substr(0, 26)) +
         At(at.row + 1, at.col,
            ui::ADDSPACE(item.PLU, 10) + RightAligned(PriceText(item.UNITPRICE), 15));
}

std::string LaserBinLabel(const LabelItem& item, SheetPlace at) {
  std::string out = At(at.row, at.col, "CODE : " + item.PLU);
  out += At(at.row + 1, at.col, "ITEM : " + item.PROD);
  // Stored texts are padded with blanks, so the size is trimmed before the test; the rows below
  // are fixed and do not move up.
  if (!ui::ALLTRIM(item.SIZE).empty()) out += At(at.row + 2, at.col, "SIZE : " + item.SIZE);
  out += At(at.row + 3, at.col, "CLASS: " + item.CLASS);
  out += At(at.row + 4, at.col, "PRICE: " + PriceText(item.UNITPRICE));
  out += At(at.row + 5, at.col, "BASE : " + WholeText(item.BASTOCK));
  out += At(at.row + 6, at.col, "ROP  : " + WholeText(item.ROP));
  out += At(at.row + 7, at.col, "ROQ  : " + WholeText(item.ROQ));
  out += At(at.row + 8, at.col, "PACK : " + WholeText(item.PKG));
  // The label takes 10 rows of the 12-row step of kBinSheet, leaving two between labels.
  out += At(at.row + 9, at.col, "SUPPL: " + item.SUPPLIER);
  return out;
}

BarLabelText BarLabelTextOf(const LabelItem& item, BarSize size) {
  std::string gap = size == BarSize::kSmall ? "  " : " ";
  // The code is trimmed because it also becomes the bar code, where padding would be encoded as
  // well.
  return {ui::ALLTRIM(item.PLU), PriceText(item.UNITPRICE),
          ui::ALLTRIM(item.PROD) + gap + ui::ALLTRIM(item.SIZE)};
}

std::string SmallBarLabel(const BarElements& bars, const BarLabelText& text, SheetPlace at) {
  // The text line is 12 + 10 = 22 characters, within the 27 columns between small labels. The
  // pitch goes back to 10 after the item text, since the next label's columns count at that pitch.
  return At(at.row, at.col, BARCODE(bars, text.YCODE)) +
         At(at.row + 2, at.col, ui::ADDSPACE(text.YCODE, 12) + RightAligned(text.YPRICE, 10)) +
         At(at.row + 3, at.col, std::string(pcl::PITCH15) + text.YITEM + std::string(pcl::PITCH10));
}

std::string LargeBarLabel(const BarElements& bars, const BarLabelText& text, SheetPlace at) {
  // Here the text line is 12 + 21 = 33 characters, within the 41 columns between large labels.
  return At(at.row, at.col, BARCODE(bars, text.YCODE)) +
         At(at.row + 4, at.col, ui::ADDSPACE(text.YCODE, 12) + RightAligned(text.YPRICE, 21)) +
         At(at.row + 5, at.col, text.YITEM);
}

}  // namespace tillora::labels
