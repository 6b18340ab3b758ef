/*
 * Records a received shipment in the inventory. EnterAsShipment leads the way: the user reviews
 * the lines, agrees to record them and picks the options; CountReceived then totals the pieces and
 * works out the added cost per piece. Book opens the inventory, lets PlanReceiving put the order
 * and stock changes into one journal, and commits it. PlanReceiving also collects the text lines
 * that PrintRecord prints once the change has been made. Leaving at an earlier question books
 * nothing.
 */
#include "orders/order_receiving.h"

#include <unordered_map>
#include <utility>

#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "inventory/set_marks.h"
#include "orders/order_review.h"
#include "orders/progress_bar.h"
#include "orders/work_areas.h"
#include "rules/quotient.h"
#include "rules/stock_movements.h"
#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/commit_change.h"
#include "shell/failure_box.h"
#include "shell/text.h"
#include "stock/audit_trail.h"
#include "stock/screen_steps.h"

namespace tillora::orders {
namespace {

using db::Value;
using shell::App;
namespace keys = con::keys;

constexpr int kLabelCol = 18;

// The options box; nullopt after Escape.
std::optional<ReceivingOptions> AskOptions(App& app) {
  std::string box = ui::MAKEBOX(app.kit, 8, 10, 18, 70, app.kit.v.C_POPCOL);
  ui::CENTER(app.kit, 9, "OPTIONS FOR RECORDING A SHIPMENT");
  static const char* const kLabels[] = {
      "Print A Record Of This Shipment.....:", "Mark These Items For Label printing.:",
      "Add Shipping Costs To These Items...:", "Total Costs To Add To These Items...:"};
  for (int i = 0; i < 4; ++i) app.con.Say(11 + i, kLabelCol, kLabels[i]);
  ui::CENTER(app.kit, 16, "Press F1 For Help");
  ui::CENTER(app.kit, 17, "Press ENTER To Accept - ESC To Cancel");

  Value print = Value::Logical(false), mark = Value::Logical(false);
  Value add = Value::Logical(false), costs = Value::Number(0, 8, 2);
  // The four labels are equally long, 37 characters, so the first one places the entry column for
  // all of them: 18 + 37 = 55.
  const int col = kLabelCol + static_cast<int>(std::string_view(kLabels[0]).size());
  std::vector<con::GetField> form(4);
  const char* names[] = {"PRINTIT", "SETFLAGS", "ADCOSTS", "ADJTOTAL"};
  Value* values[] = {&print, &mark, &add, &costs};
  for (int i = 0; i < 4; ++i) {
    form[i].row = 11 + i;
    form[i].col = col;
    form[i].name = names[i];
    form[i].value = values[i];
    form[i].picture = i < 3 ? "Y" : "99999.99";
  }
  form[3].range = {{0, 99999.99}};
  // A reference to the console's own setting: it is turned on for this form and put back before
  // the Escape test can return.
  bool& confirm = app.con.settings().confirm;
  const bool before = confirm;
  confirm = true;
  con::ReadResult read = con::ReadForm(app.con, form);
  confirm = before;
  ui::UNBOX(app.kit, box);
  if (read.exit_key == keys::kEscape) return std::nullopt;
  return ReceivingOptions{print.logical(), mark.logical(), add.logical(), costs.number()};
}

std::vector<std::string> Heading(App& app) {
  const std::string rule(59, '-');
  return {
      "",
      "STOCK RECEIVED FOR LOCATION " + app.g.XLOC + " ON " + shell::Upper(ui::FORMDATE(app.kit)),
      rule, "CODE       PRODUCT                                 RECEIVED", rule};
}

// Prints the lines PlanReceiving collected, after the receipt has been made. The total of pieces
// and the note on costs appear only when costs were to be added.
void PrintRecord(App& app, const std::vector<std::string>& lines, const ReceivingOptions& options,
                 double pieces) {
  stock::AuditTrail record(app, true, Heading(app));
  for (const std::string& line : lines) record.Line(line);
  if (options.add_costs) {
    record.Line();
    record.Line();
    record.Line("TOTAL PIECES RECEIVED        - " + ui::TrimmedNumber(pieces));
    record.Line("COSTS ADDED TO THIS SHIPMENT - " + ui::TrimmedNumber(options.costs, 2));
    record.Line();
    record.Line("Note: The costs added to this shipment were distributed to the total inventory");
    record.Line("for each item that was received. The 'Adjusted Cost' figure in your inventory");
    record.Line("records reflects this distribution of costs.");
  }
  record.Finish(/*eject=*/true);
}

// Clears the mark of every item under the wait box. A failure is shown.
bool ClearMarks(App& app, db::WorkArea& inv) {
  ui::PLSWAIT(app.kit, true, " Please Wait... ");
  // Written and flushed directly, not through the journal, so the clearing is finished before the
  // receipt is planned.
  Status s = inventory::SetAllMarks(inv, false, {});
  if (s.ok()) s = inv.Flush();
  ui::PLSWAIT(app.kit, false);
  if (!s.ok()) shell::ShowFailure(app, s);
  return s.ok();
}

// "Record Shipment In Master Inventory ?", and when the order was received
// before (its first line has an SREAD date) the warning; the order is left
// in record order. False for No or Escape, and after a failure (shown).
bool WantsToRecord(App& app, db::WorkArea& order) {
  if (!ui::MSG_YN(app.kit, "  Record Shipment In Master Inventory ?")) return false;
  // With no index in front, GoTop reaches the first record, whose SREAD is tested below. The later
  // count and PlanReceiving then read in record order too.
  Status s = order.ClearIndexes();
  if (s.ok()) s = order.GoTop();
  if (!s.ok()) {
    shell::ShowFailure(app, s);
    return false;
  }
  if (order.Get("SREAD").date().IsBlank()) return true;
  ui::BEEP(app.kit);
  return ui::MSG_YN(app.kit, "  THAT SHIPMENT ALREADY RECORDED IN INVENTORY - DO IT AGAIN ?");
}

// The receipt into the inventory, under the progress box, as one change;
// the marks are cleared first when items are to be marked. True when it was
// made; a failure is shown.
bool Book(App& app, db::WorkArea& order, const ReceivingOptions& options, double share,
          std::vector<std::string>* printed) {
  data::TableScope inv(app.db.area(kInventoryArea));
  Status s = inventory::OpenInventory(app.g, *inv, app.g.ALPHAINDX);
  if (!s.ok()) {
    shell::ShowFailure(app, s);
    return false;
  }
  // Must come before the receipt, which carries the mark option for the received items; clearing
  // afterwards would wipe their marks.
  if (options.mark && !ClearMarks(app, *inv)) return false;
  bool made = false;
  {
    // The block ends the journal and the progress box before the inventory table is finished.
    data::ChangeJournal change(app.db);
    ProgressBox progress(app, " Updating Shipment To " + app.g.XLOC + " Inventory ",
                         order.RecCount(), ProgressBox::Steps::kOne);
    s = PlanReceiving(order, *inv, options, share, app.clock.Today(), change, printed,
                      [&] { progress.Step(); });
    if (s.ok()) made = shell::CommitChange(app, change);
  }
  s = inv.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s);
  return made && s.ok();
}

}  // namespace

Result<ReceivedPieces> CountReceived(db::WorkArea& order, const ReceivingOptions& options) {
  ReceivedPieces r;
  TILLORA_RETURN_IF_ERROR(order.ForEach(nullptr, [&](db::WorkArea& line) {
    r.pieces += line.Get("RECVD").number();
    return Status::OK();
  }));
  // Spreads the costs evenly over the pieces: 50.00 over 200 pieces is 0.25 each. With no pieces
  // received there is nothing to divide by, and the share is not set.
  if (options.add_costs && options.costs > 0 && r.pieces > 0) {
    r.cost_per_piece = rules::Quotient(options.costs, r.pieces);
  }
  return r;
}

Status PlanReceiving(db::WorkArea& order, db::WorkArea& inv, const ReceivingOptions& options,
                     double share, Date today, data::ChangeJournal& change,
                     std::vector<std::string>* printed, const std::function<void()>& each) {
  std::vector<std::pair<uint32_t, double>> items;  // pieces per inventory record
  std::unordered_map<uint32_t, size_t> at;
  TILLORA_RETURN_IF_ERROR(order.GoTop());
  while (!order.Eof()) {
    const double pieces = order.Get("RECVD").number();
    if (pieces > 0) {
      TILLORA_RETURN_IF_ERROR(inv.Seek(Value::Char(ui::ADDSPACE(order.Get("PLU").text(), 10))));
      // Stands in when the code is not in the inventory: blanks as wide as code, product and size,
      // so that the pieces still fall under RECEIVED.
      std::string item =
          std::string(10, ' ') + " " + std::string(30, ' ') + "  " + std::string(6, ' ');
      if (inv.Found()) {
        auto [it, added] = at.emplace(inv.RecNo(), items.size());
        if (added) {
          items.emplace_back(inv.RecNo(), pieces);
        } else {
          items[it->second].second += pieces;
        }
        item = inv.Get("PLU").text() + " " + inv.Get("PROD").text() + "  " + inv.Get("SIZE").text();
      }
      // One printed line per order line with pieces: a code named twice prints twice, though its
      // pieces are booked as one sum.
      printed->push_back(item + "   " + ui::NumberText(pieces, 6));
    }
    // Set on every line, received or not, so that the first line's date can answer for the whole
    // order in WantsToRecord.
    change.Update(order, {{"SREAD", Value::FromDate(today)}});
    if (each) each();
    TILLORA_RETURN_IF_ERROR(order.Skip());
  }
  // One update per inventory record, planned after all lines are summed. Planning leaves the
  // stored record unchanged, so lines of 12 and 24 must go in as a single receipt of 36.
  for (const auto& [recno, pieces] : items) {
    TILLORA_RETURN_IF_ERROR(inv.GoTo(recno));
    rules::OrderReceipt receipt{pieces, options.add_costs, share, options.mark};
    change.Update(inv, rules::ReceiveOrder(inv, receipt, today));
  }
  return Status::OK();
}

AfterReceiving EnterAsShipment(App& app, const std::string& file) {
  con::Console::RoutineScope scope(app.con, "RECEIVING");
  if (!shell::MayChangeData(app)) return AfterReceiving::kSubmenu;
  data::TableScope order(app.db.Select(kOrderArea));
  Status s = order->Use(file);
  if (!s.ok()) {
    shell::ShowFailure(app, s);
    return AfterReceiving::kSubmenu;
  }
  // The question about recording is asked only when the review returned true; a false from either
  // goes back to the submenu with nothing booked.
  if (!ShowOrderLines(app, *order, ReviewMode::kReceiving) || !WantsToRecord(app, *order)) {
    return AfterReceiving::kSubmenu;
  }
  std::optional<ReceivingOptions> options = AskOptions(app);
  if (!options) return AfterReceiving::kSubmenu;
  // Counted before booking, because every receipt needs the cost per piece, which depends on the
  // total of the whole order.
  Result<ReceivedPieces> received = CountReceived(*order, *options);
  if (!received.ok()) {
    shell::ShowFailure(app, received.status());
    return AfterReceiving::kSubmenu;
  }
  // Asked before anything is booked, so that giving up on the printer leaves the inventory as it
  // was. This is the one way out that returns kLeave instead of kSubmenu.
  if (options->print &&
      !ui::PrinterReady(app.kit, app.printer, "  Printer Not Ready - Do You Want To Try Again ?")) {
    return AfterReceiving::kLeave;
  }
  std::vector<std::string> printed;
  const bool made = Book(app, *order, *options, received->cost_per_piece, &printed);
  s = order.Finish();
  if (!s.ok()) shell::ShowFailure(app, s);
  // A record is printed only for a receipt that was really made, and after the order table is
  // finished.
  if (made && options->print) PrintRecord(app, printed, *options, received->pieces);
  return AfterReceiving::kSubmenu;
}

}  // namespace tillora::orders
