#include "stock/adjustment.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/table_scope.h"
#include "rules/stock_movements.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/one_read.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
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

std::vector<std::string> Heading(App& app) {
  return {"", "STOCK ADJUSTMENTS FOR LOCATION " + app.g.XLOC + " MADE ON " + HeadingDate(app),
          std::string(75, '-'), ""};
}

// The entry's lines: what was added to or subtracted from what, then the new
// quantity or the warning that it is below zero, then an empty line.
void PrintEntry(AuditTrail& audit, const db::WorkArea& inv, double change, double before) {
  double after = inv.Get("ONHAND").number();
  audit.Line(ui::ALLTRIM(inv.Get("PLU").text()) + " - " + ui::ALLTRIM(inv.Get("PROD").text()) +
             " - ");
  audit.Text(change > 0 ? Whole(change) + " Added To " + Whole(before)
                        : Whole(std::fabs(change)) + " Subtracted From " + Whole(before));
  audit.Line();
  audit.Text(after < 0 ? "WARNING - Onhand Quantity Is Less Than Zero (" + Whole(after) + ")"
                       : "New Onhand Quantity = " + Whole(after));
  audit.Line();
}

enum class Next { kAnother, kEnd, kStop };

// One adjustment: the code, the item and the signed quantity. kEnd for
// Escape or an empty code; kStop for Escape on the quantity or a failure.
Next AdjustOne(App& app, db::WorkArea& inv, AuditTrail& audit) {
  std::optional<std::string> code = ReadItemCode(app, "Enter A Product Code (F3 For List)");
  if (!code) return Next::kEnd;
  Result<bool> found = FindItem(inv, *code);
  if (!found.ok()) {
    shell::ShowFailure(app, found.status());
    return Next::kStop;
  }
  app.con.Clear(19, 0, 19, 79);
  if (!*found) {
    ui::CENTER(app.kit, 19, ui::ALLTRIM(*code) + " Not Found");
    return Next::kAnother;
  }
  const double before = inv.Get("ONHAND").number();
  ui::CENTER(app.kit, 18,
             "  " + ui::ALLTRIM(inv.Get("PROD").text()) + " " +
                 ui::ALLTRIM(inv.Get("SIZE").text()) + " / On Hand Qty Is " + Whole(before));
  ui::CENTER(app.kit, 20, "  Use A Minus Sign To Subtract (i.e. -10)");
  Value quantity = Value::Number(0, 5, 0);
  int key =
      ui::ONE_READ(app.kit, {{"Quantity To Add Or Subtract ", "XONHAND", &quantity, "99999"}});
  if (key == con::keys::kEscape) return Next::kStop;
  app.con.Clear(18, 0, 18, 79);
  app.con.Clear(20, 0, 20, 79);
  const double change = quantity.number();
  if (change == 0) return Next::kAnother;

  data::ChangeJournal adjustment(app.db);
  adjustment.Update(inv, rules::AdjustOnHand(inv, change, app.clock.Today()));
  // A movement refused has changed nothing: the next code (unless the program
  // is ending because a change it holds could not be finished).
  if (shell::CommitChange(app, adjustment)) PrintEntry(audit, inv, change, before);
  if (app.ending) return Next::kStop;
  return Next::kAnother;
}

}  // namespace

void INVREAD(App& app) {
  con::Console::RoutineScope scope(app.con, "INVREAD");
  if (!shell::MayChangeData(app)) return;
  ClearWorkArea(app);
  std::optional<bool> printit = AskYesNo(app, "  Print An Audit Trail Of Adjustments ?");
  if (!printit) return;
  if (*printit && !ui::PrinterReady(app.kit, app.printer)) return;

  data::TableScope inv(app.db.Select(kInventoryArea));
  if (!OpenInventoryByCode(app, *inv)) return;
  AuditTrail audit(app, *printit, Heading(app));
  Next next = Next::kAnother;
  while (next == Next::kAnother && !app.ending) next = AdjustOne(app, *inv, audit);
  audit.Finish(/*eject=*/next == Next::kEnd);
  Status closed = inv.Finish();
  if (!closed.ok()) shell::ShowFailure(app, closed);
}

}  // namespace tillora::stock
