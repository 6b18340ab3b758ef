/*
 * Shows how one item is stocked at the store locations and leaves the caller's table and screen as
 * they were. CompareLocations first takes the title, code and record number from the current
 * record, then closes the inventory, lets Compare count and read the locations, and opens the
 * inventory again. Failures travel back as Status and are shown only at the end, once the old
 * screen is back.
 */
#include "inventory/compare_locations.h"

#include <vector>

#include "data/location_records.h"
#include "inventory/open_inventory.h"
#include "inventory/screen_parts.h"
#include "screen/console/picture.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/text.h"

namespace tillora::inventory {
namespace {

using shell::App;

std::string Blanks(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// "PRODUCT: " + the name, "   SIZE: " + the size when there is one, "   CODE: " + the code.
std::string Title(const db::WorkArea& inv) {
  std::string title = "PRODUCT: " + shell::Upper(ui::ALLTRIM(inv.Get("PROD").text()));
  std::string size = ui::ALLTRIM(inv.Get("SIZE").text());
  if (!size.empty()) title += "   SIZE: " + size;
  return title + "   CODE: " + ui::ALLTRIM(inv.Get("PLU").text());
}

// The listing on the cleared screen, until a key is pressed.
void ShowComparison(App& app, const std::string& title, const std::vector<LocationStock>& stock) {
  ui::CENTER(app.kit, 2, title);
  const std::string rule(71, static_cast<char>(0xC4));  // ─
  app.con.Say(3, 4, rule);
  app.con.Say(4, 8, "Store     On Hand     Base Stock    On Order     Last Shipment");
  app.con.Say(5, 4, rule);
  for (size_t i = 0; i < stock.size(); ++i) {
    app.con.Say(6 + static_cast<int>(i), 2, ComparisonLine(stock[i]));
  }
  ui::CENTER(app.kit, 23, " Press Any Key To Continue ");
  // Nothing is cleared after the key: CompareLocations puts the saved screen back.
  app.con.WaitKey();
}

// The comparison itself, with the inventory closed.
Status Compare(App& app, const std::string& title, const std::string& code) {
  Result<uint32_t> count = data::CountLocations(app.db);
  if (!count.ok()) return count.status();
  // Tested before any stock is read, so a single store costs only the count; this counts as
  // success, not as a failure.
  if (*count < 2) {
    ui::BEEP(app.kit, 2);
    ui::MSG(app.kit, {"You Need More Than One Store Location To Compare"});
    return Status::OK();
  }
  Result<std::vector<LocationStock>> stock = StockAtLocations(app.db, code);
  if (!stock.ok()) return stock.status();
  ShowComparison(app, title, *stock);
  return Status::OK();
}

}  // namespace

std::string ComparisonLine(const LocationStock& s) {
  std::string line = Blanks(7) + s.loc;
  switch (s.kind) {
    case LocationStock::Kind::kFound:
      // The gaps fit a three-character code. Said from column 2, SL1 stands at column 9 and the
      // on-hand figure starts at 2 + 7 + 3 + 6 = 18, where the heading "On Hand" also starts (8 +
      // 10).
      return line + Blanks(6) + db::FormatNumber(s.onhand, 6, 0) + Blanks(7) +
             db::FormatNumber(s.bastock, 6, 0) + Blanks(7) + db::FormatNumber(s.onorder, 6, 0) +
             Blanks(9) + con::ShortDate(s.lastship);
    case LocationStock::Kind::kNotFound:
      return line + "       Item Not Found In " + s.table + " Inventory";
    case LocationStock::Kind::kMissingTable:
      return line + "       Missing File " + s.table + " .DBF - Cannot Report On " + s.table;
    case LocationStock::Kind::kMissingIndex:
      return line + "       Missing File " + s.index + " .NTX - Re-index " + s.table;
    case LocationStock::Kind::kUnreadable:
      return line + "       Cannot Read " + s.table + ": " + s.problem;
  }
  return line;
}

void CompareLocations(App& app, db::WorkArea& inv) {
  const con::ScreenBuffer screen = app.con.screen();
  // Record number, title and code must be taken before Close, since they come from the open
  // table's current record.
  const uint32_t recno = inv.RecNo();
  const std::string title = Title(inv);
  const std::string code = inv.Get("PLU").text();
  KeptColour kept(app.con);
  ui::C1(app.kit);
  app.con.ClearScreen();
  Status s = inv.Close();
  if (s.ok()) s = Compare(app, title, code);
  // Tried even when closing or comparing failed, because the caller goes on using inv; the two
  // results are kept apart so that neither hides the other.
  Status reopened = OpenInventory(app.g, inv);
  if (reopened.ok()) reopened = inv.GoTo(recno);
  app.con.screen() = screen;
  if (!s.ok()) shell::ShowFailure(app, s);
  if (!reopened.ok()) shell::ShowFailure(app, reopened);
}

}  // namespace tillora::inventory
