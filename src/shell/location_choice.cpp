#include "data/layouts.h"
#include "data/upgrades.h"
#include "platform/cp437.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/location_pick.h"
#include "shell/locations.h"
#include "shell/menus.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::shell {
namespace {

constexpr int kArea = 1;

// The chosen location's inventory is in the current format; an older one is
// converted under a wait box. False when that failed (reported).
bool UpgradeIfOld(App& app) {
  auto needs = data::InventoryNeedsUpgrade(app.db, app.g.XLOC);
  if (!needs.ok()) {
    ShowFailure(app, needs.status());
    return false;
  }
  if (!*needs) return true;
  return RunUnderWaitBox(
      app, " Converting To New File Format",
      [&] { return data::UpgradeInventory(app.db, app.g.XLOC); },
      "The Inventory Could Not Be Converted");
}

}  // namespace

void LOCSEL(App& app) {
  con::Console::RoutineScope scope(app.con, "LOCSEL");
  Globals& g = app.g;
  db::WorkArea& area = app.db.Select(kArea);
  Status s = area.Use(data::kLocationListFile);
  if (!s.ok()) return ShowFailure(app, s);
  if (area.RecCount() == 0) {
    (void)area.Close();
    for (bool first = true; !app.ending; first = false) {
      if (!first) ui::MSG(app.kit, {"You Must Have At Least One", "Store Location Set Up."});
      NEWLOC(app);
      if (app.ending) return;
      s = area.Use(data::kLocationListFile);
      if (!s.ok()) return ShowFailure(app, s);
      uint32_t count = area.RecCount();
      (void)area.Close();
      if (count > 0) return;
    }
    return;
  }

  (void)area.Close();
  g.XLOC = "   ";
  auto picked = PickLocation(app, {17,
                                   25,
                                   " SELECT LOCATION",
                                   {" To Select Any", " Store Location", " Move The Bar",
                                    " With The Up &", " Down Arrow Keys", " And Press ENTER"},
                                   Cp437("┤ SELECT ├"),
                                   0,
                                   /*location_help=*/true});
  if (!picked.ok()) return ShowFailure(app, picked.status());
  std::string code = *picked;
  if (code.empty()) return;
  ui::C1(app.kit);
  if (!ValidLocationCode(code)) {
    ui::MSG(app.kit, 10, {"Invalid Location Code"});
    return;
  }
  g.XLOC = code;
  s = data::RecoverInventoryUpgrade(app.db, g.XLOC);
  if (!s.ok()) ShowFailure(app, s);
  if (!app.fs.Exists(g.XLOC + "INV.DBF")) {
    ui::MSG(app.kit, {"Inventory File " + g.XLOC + "INV.DBF Is Missing", " ",
                      "Cannot Use " + g.XLOC + " Store Location"});
    g.XLOC = "   ";
    if (ui::MSG_YN(app.kit, "  Do You Want To Set Up A New Location ?")) {
      NEWLOC(app);
    } else {
      QUIT(app);
    }
    return;
  }
  g.LISTFL = g.XLOC + "INV";
  if (!UpgradeIfOld(app)) {
    g.XLOC = "   ";
    return;
  }
  SKEY(app);
}

}  // namespace tillora::shell
