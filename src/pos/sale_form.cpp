/*
 * Draws the sale form and refreshes its parts: the header fields, the invoice number, the key line
 * and the item area. The client database setting shifts the form's rows, so their positions come
 * from RowsOf and must be asked for with the same setting throughout. DrawSaleForm clears the
 * screen and puts down the frame and labels, so it has to run before the routines that fill in
 * values.
 */
#include "pos/sale_form.h"

#include <string>

#include "inventory/screen_parts.h"
#include "platform/cp437.h"
#include "pos/customer.h"
#include "screen/kit.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::pos {
namespace {

using shell::App;

void DrawFrame(App& app, bool client_database) {
  ui::C2(app.kit);
  std::string title = Cp437("╒") + std::string(78, '\xCD') + Cp437("╕");
  // The new text is also 14 characters long (3 + 2 + 7 + 2), one byte each in code page 437, so
  // the title stays 80 wide and its right corner stays in column 79.
  if (client_database) title.replace(0, 14, Cp437("╒══  SOLD TO  "));
  app.con.Say(1, 0, title);
  ui::CENTER(app.kit, 1, shell::RCLIENT);
  const std::string side = Cp437("│");
  for (int row = 2; row <= 22; ++row) {
    app.con.Say(row, 0, side);
    app.con.Say(row, 79, side);
  }
  app.con.Say(23, 0, Cp437("╘") + std::string(78, '\xCD') + Cp437("╛"));
  ui::C1(app.kit);
}

}  // namespace

FormRows RowsOf(bool client_database) {
  // With the client database on, everything sits five rows lower, which leaves room for the client
  // fields and the dividing line on row 7.
  return client_database ? FormRows{8, 9, 10, 11} : FormRows{3, 4, 5, 6};
}

size_t MostLines(bool client_database) {
  return client_database ? 28 : 32;
}

void DrawSaleForm(App& app, const PosSettings& settings) {
  ui::C1(app.kit);
  app.con.ClearScreen();
  DrawFrame(app, settings.client_database);
  if (settings.client_database) {
    DrawClientLabels(app);
    app.con.Say(7, 1, std::string(78, '\xC4'));
  }
  const FormRows rows = RowsOf(settings.client_database);
  app.con.Say(rows.header, 1, " Sold By:              MOP:                 Account#:");
  app.con.Say(rows.invoice, 1, settings.invoices() ? " Invoice:" : " Sale # :");
  ShowInvoiceNumber(app, settings);
  app.con.Say(rows.heading, 1,
              " CODE       ITEM                                      QTY   PRICE      TOTAL  ");
}

void ShowHeader(App& app, const PosSettings& settings, const Sale& sale) {
  const int row = RowsOf(settings.client_database).header;
  // Padding to the full field overwrites what a longer earlier entry left on the screen.
  app.con.Say(row, kSoldByCol, ui::ADDSPACE(sale.sold_by, 10));
  ShowMethod(app, settings, sale);
  app.con.Say(row, kAccountCol, ui::ADDSPACE(sale.account, 24));
}

void ShowMethod(App& app, const PosSettings& settings, const Sale& sale) {
  app.con.Say(RowsOf(settings.client_database).header, kMethodCol, MethodText(sale.method));
}

void ShowInvoiceNumber(App& app, const PosSettings& settings) {
  app.con.Say(RowsOf(settings.client_database).invoice, 10,
              std::to_string(settings.invoice) + std::string(16, ' '));
}

void ShowSaleKeys(App& app, const PosSettings& settings) {
  inventory::ShowKeyLine(
      app, settings.client_database
               ? "F1Help  F2Client  F4Add  F5Dele  F6NSI  F7Total  F9Save  ESCCancel  F10Exit"
               : "F1Help   F4Add   F5Dele   F6NSI   F7Total   F9Save   ESCCancel   F10Exit");
}

void SHOWITEMS(App& app, const PosSettings& settings, const SaleLines& lines) {
  // Cleared first, since a shorter list would otherwise leave old lines standing below it.
  ClearItemArea(app, settings);
  const int first = RowsOf(settings.client_database).first_line;
  const size_t shown = static_cast<size_t>(kLastLineRow - first + 1);
  // When there are more lines than rows, the last ones are shown: 15 lines in 12 rows start from
  // index 3. Comparing before subtracting matters because the sizes are unsigned and would wrap
  // round.
  const size_t from = lines.size() > shown ? lines.size() - shown : 0;
  for (size_t i = from; i < lines.size(); ++i) {
    // Cut to 76 characters, a line starting in column 2 ends in column 77 at most and leaves the
    // frame in column 79 whole.
    app.con.Say(first + static_cast<int>(i - from), 2, lines[i].substr(0, 76));
  }
}

void ClearItemArea(App& app, const PosSettings& settings) {
  app.con.Clear(RowsOf(settings.client_database).first_line, 2, kLastLineRow, 78);
}

}  // namespace tillora::pos
