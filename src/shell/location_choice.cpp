/*
 * Takes the user from no current location to one whose inventory is ready for use. With an empty
 * location list the chooser insists on creating one; otherwise a picked code is checked, an
 * upgrade is recovered where needed, the file is looked for and converted if old, and SKEY runs
 * last. XLOC and LISTFL carry the result to the rest of the shell.
 */
#include "data/location_files.h"
#include "data/location_records.h"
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

bool UpgradeIfOld(App& app) {
  auto needs = data::InventoryNeedsUpgrade(app.db, app.g.XLOC);
  if (!needs.ok()) {
    ShowFailure(app, needs.status());
    return false;
  }
  // An inventory already in the current format returns here, before a wait box is drawn.
  if (!*needs) return true;
  return RunUnderWaitBox(
      app, " Converting To New File Format",
      [&] { return data::UpgradeInventory(app.db, app.g.XLOC); },
      "The Inventory Could Not Be Converted");
}

void LOCSEL(App& app) {
  con::Console::RoutineScope scope(app.con, "LOCSEL");
  Globals& g = app.g;
  auto count = data::CountLocations(app.db);
  if (!count.ok()) return ShowFailure(app, count.status());
  if (*count == 0) {
    // The reminder is skipped on the first pass and shown from the second on, after NEWLOC came
    // back without a location.
    for (bool first = true; !app.ending; first = false) {
      if (!first) ui::MSG(app.kit, {"You Must Have At Least One", "Store Location Set Up."});
      NEWLOC(app);
      if (app.ending) return;
      count = data::CountLocations(app.db);
      if (!count.ok()) return ShowFailure(app, count.status());
      if (*count > 0) return;
    }
    return;
  }

  // Blanked before the list opens, so leaving without a pick, a failure or an invalid code reads
  // as no location chosen. LOC saves the old values itself and puts them back.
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
  auto files = data::LocationFiles::For(code);
  if (!files.ok()) return ShowFailure(app, files.status());
  g.XLOC = code;
  Status s = data::RecoverInventoryUpgrade(app.db, g.XLOC);
  // A failed recovery is shown but does not end the choice; the check for the table file below
  // decides whether the location can be used.
  if (!s.ok()) ShowFailure(app, s);
  if (!app.fs.Exists(files->TableFile())) {
    ui::MSG(app.kit, {"Inventory File " + files->TableFile() + " Is Missing", " ",
                      "Cannot Use " + g.XLOC + " Store Location"});
    g.XLOC = "   ";
    if (ui::MSG_YN(app.kit, "  Do You Want To Set Up A New Location ?")) {
      NEWLOC(app);
    } else {
      QUIT(app);
    }
    return;
  }
  g.LISTFL = files->table;
  if (!UpgradeIfOld(app)) {
    g.XLOC = "   ";
    return;
  }
  SKEY(app);
}

}  // namespace tillora::shell
