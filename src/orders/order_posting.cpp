/*
 * Posts an order's pieces to the inventory's on-order figures. XUPD asks the user, opens both
 * tables, has PlanPosting fill a change journal, and commits it only when the whole plan
 * succeeded. PlanPosting reads the order once to sum the pieces per inventory record, then plans
 * one update for each record found.
 */
#include "orders/order_posting.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "orders/progress_bar.h"
#include "orders/work_areas.h"
#include "rules/stock_movements.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/commit_change.h"
#include "shell/failure_box.h"

namespace tillora::orders {
namespace {

using db::Value;
using shell::App;

// Yes/no after a beep; false for No and Escape.
bool Confirmed(App& app, const std::string& question) {
  ui::BEEP(app.kit);
  return ui::MSG_YN(app.kit, question);
}

}  // namespace

Status PlanPosting(db::WorkArea& order, db::WorkArea& inv, Date today, data::ChangeJournal& change,
                   const std::function<void()>& each) {
  // Pieces per inventory record, in the order the items are first named.
  std::vector<std::pair<uint32_t, double>> items;
  // Maps an inventory record number to its place in `items`, so that repeated codes add up while
  // the first-named order is kept.
  std::unordered_map<uint32_t, size_t> at;
  TILLORA_RETURN_IF_ERROR(order.GoTop());
  while (!order.Eof()) {
    const double pieces = order.Get("OQITEMS").number();
    if (pieces > 0) {
      // The code is padded to the full 10 characters of the key, so that a short code does not
      // match the start of a longer one.
      TILLORA_RETURN_IF_ERROR(inv.Seek(Value::Char(ui::ADDSPACE(order.Get("PLU").text(), 10))));
      if (inv.Found()) {
        auto [it, added] = at.emplace(inv.RecNo(), items.size());
        if (added) {
          items.emplace_back(inv.RecNo(), pieces);
        } else {
          items[it->second].second += pieces;
        }
      }
    }
    // Stamped in the same journal as the stock figures, so that the date and the figures are
    // committed together.
    change.Update(order, {{"WASREAD", Value::FromDate(today)}});
    if (each) each();
    TILLORA_RETURN_IF_ERROR(order.Skip());
  }
  // One update per record: nothing is written while planning, so a second update would start from
  // the stored figure again. Lines of 12 and 24 for one code become a single 36.
  for (const auto& [recno, pieces] : items) {
    TILLORA_RETURN_IF_ERROR(inv.GoTo(recno));
    change.Update(inv, rules::PlaceOnOrder(inv, pieces, today));
  }
  return Status::OK();
}

void XUPD(App& app, const std::string& file) {
  con::Console::RoutineScope scope(app.con, "XUPD");
  if (!shell::MayChangeData(app)) return;
  data::TableScope order(app.db.Select(kOrderArea));
  Status s = order->Use(file);
  if (!s.ok()) return shell::ShowFailure(app, s);
  const std::string& loc = app.g.XLOC;
  // The first line can speak for the whole order because PlanPosting stamps every line with the
  // same date.
  if (!order->Get("WASREAD").date().IsBlank() &&
      !Confirmed(app, "  WARNING! - " + loc + " INVENTORY ALREADY UPDATED - DO IT AGAIN ?")) {
    return;
  }
  if (!Confirmed(app, "  Updating " + loc + " On-Order Figures - Do You Want To Proceed ?")) return;

  data::TableScope inv(app.db.area(kInventoryArea));
  s = inventory::OpenInventory(app.g, *inv, app.g.ALPHAINDX);
  if (s.ok()) {
    data::ChangeJournal change(app.db);
    ProgressBox progress(app, " Updating On Order Figures In " + loc + " Inventory ",
                         order->RecCount(), ProgressBox::Steps::kOne);
    s = PlanPosting(*order, *inv, app.clock.Today(), change, [&] { progress.Step(); });
    if (s.ok()) shell::CommitChange(app, change);
  }
  s = order.Finish(inv.Finish(s));
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::orders
