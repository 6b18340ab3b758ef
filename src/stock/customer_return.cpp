#include "stock/customer_return.h"

#include <optional>
#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/table_scope.h"
#include "platform/cp437.h"
#include "rules/stock_movements.h"
#include "screen/console/key.h"
#include "screen/console/list_pick.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/text_utils.h"
#include "screen/video.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/commit_change.h"
#include "shell/failure_box.h"
#include "stock/screen_steps.h"

namespace tillora::stock {
namespace {

using db::Value;
using shell::App;

// Several prices on record: the user picks the one the item was sold at from
// a list in a double-line frame. nullopt on Escape.
std::optional<double> PickPrice(App& app, const std::vector<double>& prices) {
  ui::CENTER(app.kit, 20, "Select The Selling Price Of The Returned Item (ESCAPE to quit)");
  ui::BXX(app.con, 9, 34, 14, 46, app.con.standard(), 0, 0, Cp437("╔═╗║╝═╚║ "));
  std::vector<std::string> items;
  for (double price : prices) items.push_back(db::FormatNumber(price, 7, 2));
  int picked = 0;
  {
    con::Console::ReadingScope reading(app.con, "PRICEACH");
    picked = con::ListPick(app.con, 10, 35, 13, 45, items);
  }
  app.con.Clear(9, 0, 20, 79);
  if (picked == 0) return std::nullopt;
  return prices[picked - 1];
}

// No price on record at all: the user types one, which the item keeps as its
// unit price and first price before the return is booked. nullopt when none
// was typed (or it could not be stored, which is shown).
std::optional<double> TypedPrice(App& app, db::WorkArea& inv) {
  ui::MSG(app.kit, {"Cannot Return Item Because There", "Is No Price For It On Record", " ",
                    "Please Enter A Unit Price For This", "Item Now"});
  Value price = Value::Number(0, 7, 2);
  int key =
      ui::ONE_READ(app.kit, {{"Unit Price Of Returned Item", "XUNITPRICE", &price, "9999.99"}});
  if (key == con::keys::kEscape || price.number() <= 0) return std::nullopt;
  data::ChangeJournal change(app.db);
  change.Update(inv, rules::RecordUnitPrice(price.number()));
  if (!shell::CommitChange(app, change)) return std::nullopt;
  return price.number();
}

// The price the returned item was sold at: the only price on record, one
// picked from several, the unit price when no sale has a price, or one typed.
std::optional<double> ReturnPrice(App& app, db::WorkArea& inv) {
  std::vector<double> prices = rules::SoldPrices(inv);
  if (prices.size() == 1) return prices.front();
  if (prices.size() > 1) return PickPrice(app, prices);
  double unit = inv.Get("UNITPRICE").number();
  if (unit != 0) return unit;
  return TypedPrice(app, inv);
}

void TakeBack(App& app, db::WorkArea& inv) {
  std::optional<std::string> code = ReadItemCode(app, "Enter Code Of Returned Item (F3 For List)");
  if (!code) return;
  Result<bool> found = FindItem(inv, *code);
  if (!found.ok()) return shell::ShowFailure(app, found.status());
  app.con.Clear(19, 0, 19, 79);
  // The routine ends here, and the menu bar clears the screen at once: the
  // message waits for a key, so that it is read.
  if (!*found) return ui::MSG(app.kit, {ui::ALLTRIM(*code) + " Not Found"});

  const std::string name = ui::ALLTRIM(inv.Get("PROD").text());
  const std::string size = ui::ALLTRIM(inv.Get("SIZE").text());
  ui::CENTER(app.kit, 18, " " + name + " " + size);
  Value quantity = Value::Number(1, 5, 0);
  int key = ui::ONE_READ(app.kit, {{"Quantity Returned", "YONHAND", &quantity, "99999"}});
  if (key == con::keys::kEscape || quantity.number() <= 0) return;
  std::optional<double> price = ReturnPrice(app, inv);
  if (!price) return;
  app.con.Clear(18, 0, 18, 79);

  data::ChangeJournal change(app.db);
  change.Update(inv, rules::ReturnSale(inv, quantity.number(), *price, app.clock.Today()));
  if (!shell::CommitChange(app, change)) return;
  app.con.Clear(0, 0, 0, 79);
  ui::MSG(app.kit, {"              ITEM RETURNED              ", " ",
                    "Inventory And Sales Figures Adjusted For:", " ",
                    ui::ALLTRIM(inv.Get("PLU").text()), name + "  " + size,
                    "Qty Returned: " + Whole(quantity.number()) + " @ " + Money(*price)});
}

}  // namespace

void STOCKRETUR(App& app) {
  con::Console::RoutineScope scope(app.con, "STOCKRETUR");
  if (!shell::MayChangeData(app)) return;
  ClearWorkArea(app);
  data::TableScope inv(app.db.Select(kInventoryArea));
  if (!OpenInventoryByCode(app, *inv)) return;
  TakeBack(app, *inv);
  Status closed = inv.Finish();
  if (!closed.ok()) shell::ShowFailure(app, closed);
}

}  // namespace tillora::stock
