#include "stock/shipment.h"

#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/table_scope.h"
#include "inventory/set_marks.h"
#include "rules/stock_movements.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/commit_change.h"
#include "shell/failure_box.h"
#include "stock/audit_trail.h"
#include "stock/screen_steps.h"

namespace tillora::stock {
namespace {

using db::Value;
using shell::App;

constexpr std::string_view kColumns =
    "CODE       PRODUCT                                 RECVD   WHL/COST   ADJ/COST";

std::vector<std::string> Heading(App& app) {
  const std::string rule(78, '-');
  return {"", "STOCK RECEIVED FOR LOCATION " + app.g.XLOC + " ON " + HeadingDate(app), rule,
          std::string(kColumns), rule};
}

// Clears the mark of every item of the location (deleted ones too), under the
// wait box, which stays at least a second.
bool ClearMarks(App& app, db::WorkArea& inv) {
  ui::PLSWAIT(app.kit, true, " Please Wait...");
  app.con.Pause(1000);
  Status s = inventory::SetAllMarks(inv, false, {});
  if (s.ok()) s = inv.Flush();
  ui::PLSWAIT(app.kit, false);
  if (!s.ok()) shell::ShowFailure(app, s);
  return s.ok();
}

// The item found, as row 19 shows it: its code, name and (when it has one)
// size.
std::string ItemLine(const db::WorkArea& inv) {
  std::string line =
      "   " + ui::ALLTRIM(inv.Get("PLU").text()) + "  " + ui::ALLTRIM(inv.Get("PROD").text());
  std::string size = ui::ALLTRIM(inv.Get("SIZE").text());
  if (!size.empty()) line += "  " + size;
  return line;
}

// The costs as offered or corrected and the quantity received (0 after
// Escape), read with the cursor starting on the quantity.
rules::ShipmentEntry ReadEntry(App& app, const db::WorkArea& inv, bool mark) {
  Value wholesale = Value::Number(inv.Get("UNITCOST").number(), 7, 2);
  Value adjusted = Value::Number(inv.Get("ADJCOST").number(), 7, 2);
  Value quantity = Value::Number(0, 5, 0);
  app.con.PushKey(con::keys::kEnter);
  app.con.PushKey(con::keys::kEnter);
  ReadConfirmed(app, {{"Wholesale Cost (F1 for Help)", "XUNITCOST", &wholesale, "9999.99"},
                      {"Adjusted Cost (F1 for Help)", "XADJCOST", &adjusted, "9999.99"},
                      {"Quantity Received", "XRECVD", &quantity, "99999"}});
  return {wholesale.number(), adjusted.number(), quantity.number(), mark};
}

// The entry's audit line: the item, the quantity and the costs as typed.
std::string AuditLine(const db::WorkArea& inv, const rules::ShipmentEntry& entry) {
  return ui::ADDSPACE(inv.Get("PLU").text(), 10) + " " + ui::ADDSPACE(inv.Get("PROD").text(), 30) +
         " " + ui::ADDSPACE(inv.Get("SIZE").text(), 6) + " " +
         db::FormatNumber(entry.quantity, 6, 0) + "    " +
         db::FormatNumber(entry.wholesale_cost, 7, 2) + "    " +
         db::FormatNumber(entry.adjusted_cost, 7, 2);
}

// Reads and receives entries until Escape or an empty code.
void ReceiveItems(App& app, db::WorkArea& inv, AuditTrail& audit, bool mark) {
  // "Could Not Find" stays on row 19 while the next code is typed.
  bool unknown_shown = false;
  while (!app.ending) {
    if (!unknown_shown) app.con.Clear(19, 0, 19, 79);
    unknown_shown = false;
    std::optional<std::string> code = ReadItemCode(app, "Enter A Product Code (F3 To Find)");
    if (!code) return;
    Result<bool> found = FindItem(inv, *code);
    if (!found.ok()) return shell::ShowFailure(app, found.status());
    app.con.Clear(19, 0, 19, 79);
    if (!*found) {
      ui::CENTER(app.kit, 19, "Could Not Find " + *code);
      unknown_shown = true;
      continue;
    }
    ui::CENTER(app.kit, 19, ItemLine(inv));
    rules::ShipmentEntry entry = ReadEntry(app, inv, mark);
    app.con.Clear(19, 0, 19, 79);
    if (entry.quantity <= 0) continue;
    data::ChangeJournal change(app.db);
    change.Update(inv, rules::ReceiveShipment(inv, entry, app.clock.Today()));
    // A movement refused has changed nothing: the next code (unless the
    // program is ending because a change it holds could not be finished).
    if (shell::CommitChange(app, change)) audit.Line(AuditLine(inv, entry));
    if (app.ending) return;
  }
}

}  // namespace

void SHIPMENT(App& app) {
  con::Console::RoutineScope scope(app.con, "SHIPMENT");
  if (!shell::MayChangeData(app)) return;
  ClearWorkArea(app);
  std::optional<bool> printit = AskYesNo(app, "  Print An Audit Trail Of Your Entries ?");
  if (!printit) return;
  std::optional<bool> markit = AskYesNo(app, "  Mark These Items For Label Printing ?");
  if (!markit) return;
  if (*printit && !ui::PrinterReady(app.kit, app.printer)) return;

  data::TableScope inv(app.db.Select(kInventoryArea));
  if (!OpenInventoryByCode(app, *inv)) return;
  if (*markit && !ClearMarks(app, *inv)) return;
  AuditTrail audit(app, *printit, Heading(app));
  ReceiveItems(app, *inv, audit, *markit);
  audit.Finish(/*eject=*/true);
  Status closed = inv.Finish();
  if (!closed.ok()) shell::ShowFailure(app, closed);
}

}  // namespace tillora::stock
