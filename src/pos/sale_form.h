// The sale form of point-of-sale mode: its frame (the display action of
// CUSTOMER), the header values, the key line and the item area (SHOWITEMS).
// With the client database on the client block takes rows 3-7 and the rest
// moves down.
#pragma once

#include <cstddef>

#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

struct FormRows {
  int header;      // " Sold By: ... MOP: ... Account#:"
  int invoice;     // " Invoice:" or " Sale # :" and the number
  int heading;     // the column heading
  int first_line;  // the item area, down to row kLastLineRow
};
inline constexpr int kLastLineRow = 22;
FormRows RowsOf(bool client_database);

// Column of each header value on the header row.
inline constexpr int kSoldByCol = 10;
inline constexpr int kMethodCol = 28;
inline constexpr int kAccountCol = 54;

// The most lines a sale holds: 28 with the client database on, 32 without.
size_t MostLines(bool client_database);

// CUSTOMER's display action: the screen cleared and the form drawn (title
// bar, side and bottom bars, the client labels when the client database is
// on, the header row, the invoice or sale number and the column heading).
void DrawSaleForm(shell::App& app, const PosSettings& settings);

// The seller, method of payment and account number on the header row.
void ShowHeader(shell::App& app, const PosSettings& settings, const Sale& sale);
void ShowMethod(shell::App& app, const PosSettings& settings, const Sale& sale);
// The next invoice number after its label, with 16 blanks after it.
void ShowInvoiceNumber(shell::App& app, const PosSettings& settings);

// Row 24: the keys of the sale form.
void ShowSaleKeys(shell::App& app, const PosSettings& settings);

// SHOWITEMS: the item area cleared and the lines shown from column 2, cut to
// 76 characters; when there are more than it holds, the last ones.
void SHOWITEMS(shell::App& app, const PosSettings& settings, const SaleLines& lines);
// The item area blanked (columns 2-78).
void ClearItemArea(shell::App& app, const PosSettings& settings);

}  // namespace tillora::pos
