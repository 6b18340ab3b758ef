#include "pos/sale_loop.h"

#include <string>
#include <vector>

#include "data/put_fields.h"
#include "inventory/screen_parts.h"
#include "pos/add_items.h"
#include "pos/customer.h"
#include "pos/day_totals.h"
#include "pos/delete_lines.h"
#include "pos/sale_form.h"
#include "pos/save_sale.h"
#include "pos/tax_dialog.h"
#include "pos/total_sale.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::pos {
namespace {

using shell::App;
namespace keys = con::keys;

// What the key loop does after a key.
enum class Next {
  kKeys,     // the next key of this sale
  kKeyLine,  // the key line again, then the next key
  kNewSale,  // a new sale
  kLeave,    // back to the mode menu
};

// A new sale on a cleared form: no lines, no account number, no client;
// the seller and method of payment as they were.
void StartSale(App& app, PosMode& mode) {
  Sale& sale = mode.sale;
  sale.lines.clear();
  sale.account = std::string(24, ' ');
  sale.search_armed = true;
  sale.tendered = sale.change = 0;
  // Only invoices and sales slips must be printed before a save.
  sale.printed = !mode.settings.printed_forms();
  DrawSaleForm(app, mode.settings);
  sale.client = BlankClient();
  if (mode.settings.client_database) ShowClient(app, sale.client);
  ShowHeader(app, mode.settings, sale);
}

// A header value cleared and read at its place: `width` characters.
std::string ReadHeaderValue(App& app, const PosMode& mode, int col, const char* name,
                            const std::string& picture, int width) {
  db::Value value = db::Value::Char(std::string(static_cast<size_t>(width), ' '));
  con::GetField field;
  field.row = RowsOf(mode.settings.client_database).header;
  field.col = col;
  field.name = name;
  field.value = &value;
  field.picture = picture;
  std::vector<con::GetField> form = {field};
  app.g.INFIELD = true;
  con::ReadForm(app.con, form);
  app.g.INFIELD = false;
  const std::string text = ui::ADDSPACE(value.text(), width);
  app.con.Say(field.row, col, text);
  return text;
}

// F1: the keys of the sale form, in two boxes.
void ShowSaleHelp(App& app, const PosSettings& settings) {
  ui::MSG(app.kit, {"> Press A to enter an account number.", "> Press R to view total receipts.",
                    "> Press S to enter a name in Sold By.", "> Press T to set taxes and charges.",
                    "> Press Down/Up Arrows to change MOP (method of payment).",
                    "> Press ESCAPE to cancel the sale."});
  std::vector<std::string> lines;
  if (settings.client_database)
    lines.push_back("> Press F2 to enter the clients name and address.");
  lines.insert(lines.end(), {"> Press F4 to add an item to the sale.",
                             "> Press F5 to delete an item from the sale.",
                             "> Press F6 to add a non-stock item (NSI) to the sale."});
  switch (settings.print_type) {
    case kInvoices:
      lines.push_back("> Press F7 to total the sale and print the invoice.");
      break;
    case kSalesSlips:
      lines.push_back("> Press F7 to total the sale and print the sales slip.");
      break;
    case kAuditTrail:
      lines.push_back("> Press F7 to total the sale and print the sales data.");
      break;
    default:
      lines.push_back("> Press F7 to total the sale.");
  }
  lines.insert(lines.end(), {"> Press F9 to save the sales data and set up for the next.",
                             "> Press F10 to return to the main menu."});
  ui::MSG(app.kit, lines);
}

// F10: the next invoice number and the selection stored, unless a sale with
// lines is not to be dropped.
Result<bool> LeaveSales(App& app, PosMode& mode, PosTables& tables) {
  if (!mode.sale.lines.empty() && !ui::MSG_YN(app.kit, " Exit Without Completing This Sale ? ")) {
    return false;
  }
  const PosSettings& s = mode.settings;
  TILLORA_RETURN_IF_ERROR(data::PutFields(
      tables.locations, {{"INVOICE", db::Value::Number(static_cast<double>(s.invoice), 10, 0)},
                         {"TC", db::Value::Char(s.selection)}}));
  TILLORA_RETURN_IF_ERROR(tables.locations.Flush());
  ui::C1(app.kit);
  app.con.ClearScreen();
  return true;
}

Result<Next> OnKey(App& app, PosMode& mode, PosTables& tables, int key) {
  Sale& sale = mode.sale;
  const PosSettings& settings = mode.settings;
  switch (key) {
    case keys::kEscape:
      if (sale.lines.empty() ||
          ui::MSG_YN(app.kit, "Are You Sure You Wish To Cancel This Sale ?")) {
        return Next::kNewSale;
      }
      return Next::kKeys;
    case 'R':
    case 'r':
      ShowDayTotals(app, mode);
      return Next::kKeys;
    case 'T':
    case 't':
      ChooseTaxesAndCharges(app, mode.settings);
      return Next::kKeys;
    case 'S':
    case 's':
      sale.sold_by = ReadHeaderValue(app, mode, kSoldByCol, "SOLDBY", "!XXXXXXXXX", 10);
      return Next::kKeys;
    case 'A':
    case 'a':
      sale.account = ReadHeaderValue(app, mode, kAccountCol, "ACTNO", "@!", 24);
      return Next::kKeys;
    case keys::kDown:
    case keys::kUp:
      sale.method = key == keys::kDown ? NextMethod(sale.method) : PreviousMethod(sale.method);
      ShowMethod(app, settings, sale);
      return Next::kKeys;
    case keys::kF4:
      TILLORA_RETURN_IF_ERROR(AddStockItems(app, mode, tables.inv));
      return Next::kKeys;
    case keys::kF5:
      DeleteLines(app, mode);
      return Next::kKeys;
    case keys::kF6:
      AddNonStockItem(app, mode);
      return Next::kKeys;
    case keys::kF2:
      if (!settings.client_database) return Next::kKeys;
      TILLORA_RETURN_IF_ERROR(EnterClient(app, sale, tables.clients));
      return Next::kKeyLine;
    case keys::kF7:
      TotalSale(app, mode);
      return Next::kKeys;
    case keys::kF9:
      SaveSale(app, mode, tables);
      return Next::kKeys;
    case keys::kF1:
      ShowSaleHelp(app, settings);
      return Next::kKeys;
    case keys::kF10: {
      Result<bool> left = LeaveSales(app, mode, tables);
      if (!left.ok()) return left.status();
      return *left ? Next::kLeave : Next::kKeys;
    }
    default:
      return Next::kKeys;
  }
}

// What an invoice or sales slip shows of the sale, beside its totals' rates.
struct PrintedContent {
  SaleLines lines;
  std::string selection;
  std::string sold_by;
  int method;
  std::string account;
  ClientValues client;

  bool operator==(const PrintedContent&) const = default;
};

PrintedContent ContentOf(const PosMode& mode) {
  const Sale& sale = mode.sale;
  return {sale.lines, mode.settings.selection, sale.sold_by, sale.method, sale.account,
          sale.client};
}

}  // namespace

Status RingUpSales(App& app, PosMode& mode, PosTables& tables) {
  for (;;) {
    StartSale(app, mode);
    Next next = Next::kKeyLine;
    while (next != Next::kNewSale) {
      if (next == Next::kKeyLine) ShowSaleKeys(app, mode.settings);
      const con::Key key = inventory::WaitCommandKey(app);
      const PrintedContent before = ContentOf(mode);
      Result<Next> done = OnKey(app, mode, tables, key.code);
      if (!done.ok()) return done.status();
      // An invoice or slip printed before the sale changed no longer shows
      // it: the save asks again.
      if (mode.settings.printed_forms() && !(ContentOf(mode) == before)) {
        mode.sale.printed = false;
      }
      if (app.ending || *done == Next::kLeave) return Status::OK();
      next = *done;
    }
  }
}

}  // namespace tillora::pos
