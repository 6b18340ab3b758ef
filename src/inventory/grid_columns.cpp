/*
 * Ties each grid column to an inventory field and a template, and turns one field of the current
 * record into the text of its cell. A column is known by its position in the table: CellText uses
 * the same index for the field name and for the parsed template.
 */
#include "inventory/grid_columns.h"

#include "screen/console/picture.h"

namespace tillora::inventory {

using Kind = GridColumn::Kind;

// Headings repeat (# SOLD and @ PRICE appear four times each), so the field name tells such
// columns apart, not the heading. Rows that name no Kind are kPlain.
const std::array<GridColumn, 29> kGridColumns = {{
    {"MARK", "PRTFLAG", "Y", Kind::kMark},
    {"CODE", "PLU", "!!!!!!!!!!"},
    {"ITEM", "PROD", "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"},
    {"SIZE", "SIZE", "!!!!!!"},
    {"CLASS", "CLASS", "!!!!!!!!!!!!!"},
    {"SUPPLIER", "SUPPLIER", "!!!!!!!!!!!!!!!!!!!!!!"},
    {"PACK", "PKG", "9999"},
    {"WHOLS COST", "UNITCOST", "9999.99"},
    {"ADJUS COST", "ADJCOST", "9999.99"},
    {"PRICE", "UNITPRICE", "9999.99"},
    {"ONHAND", "ONHAND", "999999"},
    {" BASE", "BASTOCK", "999999"},
    {" ROP", "ROP", "999999"},
    {" ROQ", "ROQ", "999999"},
    {"ONORDER", "ONORDER", "999999"},
    {"ORDER DATE", "ORDATE", ""},
    {"LAST RECVD", "LASTSHIP", ""},
    {"QTY RECVD", "RECVD", "999999", Kind::kReceived},
    {"# SOLD", "YTD1", "999999", Kind::kSold},
    {"@ PRICE", "PRICE1", "9999.99", Kind::kPrice},
    {"# SOLD", "YTD2", "999999", Kind::kSold},
    {"@ PRICE", "PRICE2", "9999.99", Kind::kPrice},
    {"# SOLD", "YTD3", "999999", Kind::kSold},
    {"@ PRICE", "PRICE3", "9999.99", Kind::kPrice},
    {"# SOLD", "YTD4", "999999", Kind::kSold},
    {"@ PRICE", "PRICE4", "9999.99", Kind::kPrice},
    {"TOTAL", "YTDTOTAL", "9999999", Kind::kTotal},
    {"GROSS", "YTDGROSS", "9999999.99"},
    {"TAXABLE", "TAXABLE", "Y"},
}};

std::string CellText(const db::WorkArea& inv, size_t column) {
  // Built on the first call and kept for later ones; entry i belongs to row i of kGridColumns.
  static const std::array<con::Picture, kGridColumns.size()> kPictures = [] {
    std::array<con::Picture, kGridColumns.size()> pictures;
    for (size_t i = 0; i < kGridColumns.size(); ++i) {
      pictures[i] = con::ParsePicture(kGridColumns[i].picture);
    }
    return pictures;
  }();
  // The index must be below 29, as neither lookup checks it. Column 7, for example, reads UNITCOST
  // and shows it through 9999.99.
  return con::FormatField(inv.Get(kGridColumns[column].field), kPictures[column]);
}

}  // namespace tillora::inventory
