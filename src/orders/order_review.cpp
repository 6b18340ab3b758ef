/*
 * Lets the user change the figures of order lines in a grid and writes an accepted entry, together
 * with the fields that follow from it, as one journalled change. ShowOrderLines puts the lines in
 * order and guards the screen and the confirm setting, then SCAN5 runs the grid with one of two
 * designs. The grid passes the typed value to a callback in SCAN5, which takes the other figures
 * from the current record of `order` and stores the result through StoreLine or, for a package
 * size, StorePackageSize. The latter also opens the inventory, in its own work area, for that one
 * change.
 */
#include "orders/order_review.h"

#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "orders/edit_grid.h"
#include "orders/order_methods.h"
#include "orders/work_areas.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/commit_change.h"
#include "shell/failure_box.h"
#include "shell/sort_order.h"

namespace tillora::orders {
namespace {

using db::Value;
using shell::App;

constexpr char kOrderIndex[] = "order";

// RECVD gets the ordered pieces too, so 3 packs of 12 put 36 in both fields. A change in review
// therefore replaces a received count entered earlier.
std::vector<data::FieldWrite> AmountWrites(const OrderAmount& amount) {
  return {{"OQITEMS", Value::Number(amount.pieces, 6)},
          {"RECVD", Value::Number(amount.pieces, 6)},
          {"ORDERCOST", Value::Number(amount.cost, 8, 2)}};
}

// A new package size: the line's pieces and cost follow it, and so does the
// item's package size in the inventory.
bool StorePackageSize(App& app, db::WorkArea& order, const Value& pkg) {
  ui::PLSWAIT(app.kit, true, " Updating PKG In Inventory File");
  data::ChangeJournal change(app.db);
  std::vector<data::FieldWrite> line = {{"PKG", pkg}};
  // The typed size is not in the record yet, so it comes from `pkg`; only the quantity and unit
  // cost are read from the file.
  for (data::FieldWrite& w : AmountWrites(LineAmount(order.Get("ORDQTY").number(), pkg.number(),
                                                     order.Get("UNITCOST").number()))) {
    line.push_back(std::move(w));
  }
  change.Update(order, std::move(line));

  data::TableScope inv(app.db.area(kInventoryArea));
  Status s = inventory::OpenInventory(app.g, *inv, app.g.ALPHAINDX);
  // The code is brought to 10 characters so that the lookup uses the full width of the key.
  if (s.ok()) s = inv->Seek(Value::Char(ui::ADDSPACE(order.Get("PLU").text(), 10)));
  if (s.ok() && inv->Found()) change.Update(*inv, {{"PKG", pkg}});
  bool made = false;
  // One commit covers both tables. If the inventory cannot be opened or searched, the order line
  // is not written either, and the two package sizes cannot drift apart here.
  if (s.ok()) made = shell::CommitChange(app, change);
  s = inv.Finish(s);
  // The wait box goes before a failure is shown, so the two do not overlap.
  ui::PLSWAIT(app.kit, false);
  if (!s.ok()) shell::ShowFailure(app, s);
  return made && s.ok();
}

// The result goes back to the grid through the callback: false when the change was not made.
bool StoreLine(App& app, db::WorkArea& order, std::vector<data::FieldWrite> fields) {
  data::ChangeJournal change(app.db);
  change.Update(order, std::move(fields));
  return shell::CommitChange(app, change);
}

GridDesign ReviewDesign(const std::string& title) {
  GridDesign design;
  design.routine = "SCAN5";
  design.title = title;
  design.rule = " Only The Numbers In The First Two Columns Can Be Changed ";
  design.keys = "F1Help   F6Lock   F10Exit";
  // The position matters: SCAN5 takes column 1 for PACK and treats an edit in any other column as
  // ORDQTY. Reordering these columns, or making a third one editable, needs a change there too.
  design.columns = {{"  QTY", "ORDQTY", "999999", true},
                    {"PACK", "PKG", "9999", true},
                    {"ITEM", "PROD", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
                    {"SIZE", "SIZE", "XXXXXX"},
                    {"CODE", "PLU", "XXXXXXXXXX"},
                    {"ONHAND", "ONHAND", "999999"},
                    {"ONORDER", "ONORDER", "999999"},
                    {"BASE", "BASTOCK", "999999"},
                    {"ROP", "ROP", "999999"},
                    {"ROQ", "ROQ", "999999"},
                    {"UNITCOST", "UNITCOST", "9999.99"},
                    {"ORDERCOST", "ORDERCOST", "99999.99"}};
  design.lock = true;
  design.help = {{"                            REVIEW AN ORDER", " ",
                  "> You can use this window to review and edit the order. Move around",
                  "with the ARROW keys, PAGEUP/PAGEDOWN, CTRL-ARROW, CTRL-PAGEUP/PAGEDOWN", " ",
                  "> Press F6 to lock the current column in place as you scroll the rest.",
                  "This applies only to columns 1,2,3 & 4. Press F6 again to unlock.", " ",
                  "> Press F10 to exit."},
                 {"                      REVIEW AN ORDER (continued)", " ",
                  "> In the QTY column is the quantity that the system has calculated",
                  "for your order. You need to change it only if you decide the system",
                  "is ordering too much or too little.", " ",
                  "> Please note - if the PACK quantity is greater than 1 then QTY is",
                  "is the number of PACKAGES being ordered, not the number of items. If",
                  "you change PACK here it will also be changed in the inventory records."}};
  return design;
}

// RECVD counts single pieces, not packages. It is the one editable column, which is why the
// callback in SCAN5 can ignore the column number.
GridDesign ReceivingDesign(const std::string& title) {
  GridDesign design;
  design.routine = "SCAN5";
  design.title = title;
  design.rule = " Only The Numbers In The First Column Can Be Changed ";
  design.keys = "F1Help   F10Exit";
  design.columns = {{"RECEIVED", "RECVD", "999999", true},
                    {"ITEM", "PROD", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
                    {"SIZE", "SIZE", "XXXXXX"},
                    {"CODE", "PLU", "XXXXXXXXXX"}};
  design.help = {{"                         SHIPMENT RECEIVED", " ",
                  "> In the RECEIVED column enter the number you received as per the",
                  "packing slips. The number shown is the quantity ordered. Change",
                  "it only if it is different from the quantity received.", " ",
                  "> Please note that you should enter the number of items that",
                  "were received, not the number of packages. The only place where",
                  "quantities are shown by the package is on orders to suppliers."}};
  return design;
}

}  // namespace

Status IndexOrderLines(App& app, db::WorkArea& order) {
  // Product name also serves as the key when the sort order is none of the cases below.
  const char* key = "PROD+PLU";
  switch (shell::CurrentSortOrder(app)) {
    case shell::SortOrder::kName:
      key = "PROD+PLU";
      break;
    case shell::SortOrder::kCode:
      // By value, code 9 comes before code 10; compared as left-aligned text, 10 would come first.
      key = "VAL(PLU)";
      break;
    case shell::SortOrder::kAlpha:
      key = "PLU";
      break;
  }
  return order.Index(kOrderIndex, key);
}

void SCAN5(App& app, db::WorkArea& order, ReviewMode mode) {
  const std::string path = order.FileName();
  // Keeps what follows the last slash. Without a slash, rfind gives npos, adding 1 wraps to 0, and
  // the whole name stays.
  const std::string title = "Order File " + path.substr(path.rfind('/') + 1);
  if (mode == ReviewMode::kReview) {
    RunEditGrid(app, order, ReviewDesign(title), [&](size_t column, const Value& typed) {
      if (column == 1) return StorePackageSize(app, order, typed);
      std::vector<data::FieldWrite> line = {{"ORDQTY", typed}};
      // Here the quantity is the typed one and PKG is the stored one, the reverse of
      // StorePackageSize.
      for (data::FieldWrite& w : AmountWrites(LineAmount(typed.number(), order.Get("PKG").number(),
                                                         order.Get("UNITCOST").number()))) {
        line.push_back(std::move(w));
      }
      return StoreLine(app, order, std::move(line));
    });
    return;
  }
  // Lines that were never ordered are hidden while receiving. GoTop comes after the filter because
  // the current record may be one that it hides.
  order.SetFilter([](const db::WorkArea& line) { return line.Get("ORDQTY").number() > 0; });
  Status s = order.GoTop();
  if (s.ok()) {
    RunEditGrid(app, order, ReceivingDesign(title), [&](size_t, const Value& typed) {
      return StoreLine(
          app, order,
          {{"RECVD", typed},
           {"ORDERCOST", Value::Number(order.Get("UNITCOST").number() * typed.number(), 8, 2)}});
    });
  }
  // Cleared on failure as well, so that later work on this area sees all lines again.
  order.ClearFilter();
  if (!s.ok()) shell::ShowFailure(app, s);
}

bool ShowOrderLines(App& app, db::WorkArea& order, ReviewMode mode) {
  ui::PLSWAIT(app.kit, true, " Getting Data");
  Status s = IndexOrderLines(app, order);
  ui::PLSWAIT(app.kit, false);
  if (!s.ok()) {
    shell::ShowFailure(app, s);
    return false;
  }
  // Copied after the wait box is down, otherwise the box would come back with the restored screen.
  const con::ScreenBuffer screen = app.con.screen();
  const con::CursorState cursor = app.con.cursor();
  // A reference into the console's settings, so the assignments below take effect there; the
  // user's own value is kept in `before`.
  bool& confirm = app.con.settings().confirm;
  const bool before = confirm;
  confirm = true;
  SCAN5(app, order, mode);
  confirm = before;
  app.con.screen() = screen;
  app.con.SetCursorVisible(cursor.visible);
  // False comes from a failed index alone; SCAN5 returns nothing and shows its own failures.
  return true;
}

}  // namespace tillora::orders
