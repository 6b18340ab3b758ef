// What the laser labels print: the PCL strings of one label at a text row and
// column, and the places of the labels on a sheet.
#pragma once

#include <array>
#include <string>

#include "labels/code39.h"
#include "labels/label_item.h"

namespace tillora::labels {

// Where the labels of one kind go on a sheet: across the columns, then down
// by a row step; a row beyond `last_row` is on the next sheet, at `first_row`.
struct SheetLayout {
  std::array<int, 4> columns{};
  int column_count = 0;
  int row_step = 0;
  int last_row = 0;
  int first_row = 0;
};

// Price tags at 15 characters per inch, four across: 20 rows of 4.
inline constexpr SheetLayout kTagSheet{{4, 38, 72, 106}, 4, 3, 58, 0};
// Bin labels at 10 characters per inch, two across: 5 rows of 2.
inline constexpr SheetLayout kBinSheet{{2, 43}, 2, 12, 58, 1};
// Bar-code labels: small three across (10 rows of 3), large two across (7
// rows of 2).
inline constexpr SheetLayout kSmallBarSheet{{2, 29, 57}, 3, 6, 58, 1};
inline constexpr SheetLayout kLargeBarSheet{{2, 43}, 2, 8, 52, 3};

// A place on the sheet: ROW and COL.
struct SheetPlace {
  int row = 0;
  int col = 0;
};

// The place of the next label: the next column, or the first column one row
// step down. True when that row is beyond the sheet: `place` is then the first
// label's place on the next sheet.
bool NextPlace(const SheetLayout& sheet, SheetPlace& place);

// A price tag at (row, col), 15 characters per inch: characters 1-26 of the
// name; on the next row the code (10) and the price right-aligned in 15.
std::string LaserPriceTag(const LabelItem& item, SheetPlace at);

// A bin label at (row, col), 10 characters per inch: from its row down,
// "CODE : ", "ITEM : ", "SIZE : " (when the size is not blank; the row stays
// empty otherwise), "CLASS: ", "PRICE: ", "BASE : ", "ROP  : ", "ROQ  : ",
// "PACK : " and "SUPPL: " with the item's values.
std::string LaserBinLabel(const LabelItem& item, SheetPlace at);

// The texts of a bar-code label.
struct BarLabelText {
  std::string YCODE;   // the code without leading or trailing blanks
  std::string YPRICE;  // the price
  std::string YITEM;   // the trimmed name, two blanks (small) or one (large), the trimmed size
};
BarLabelText BarLabelTextOf(const LabelItem& item, BarSize size);

// A small bar-code label at (row, col): the bar code; two rows down the code
// padded to 12 and the price right-aligned in 10; on the row after, the name
// and size at 15 characters per inch.
std::string SmallBarLabel(const BarElements& bars, const BarLabelText& text, SheetPlace at);
// A large one: the bar code; four rows down the code padded to 12 and the
// price right-aligned in 21; on the row after, the name and size.
std::string LargeBarLabel(const BarElements& bars, const BarLabelText& text, SheetPlace at);

}  // namespace tillora::labels
