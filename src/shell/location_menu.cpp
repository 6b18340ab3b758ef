#include "data/location_records.h"
#include "platform/cp437.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "screen/message.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/locations.h"
#include "shell/main_menu.h"
#include "shell/pull_down.h"

namespace tillora::shell {

void LOC(App& app) {
  con::Console::RoutineScope scope(app.con, "LOC");
  app.con.Clear(23, 0, 23, 79);
  app.con.Say(3, 1, BOXLINE2);
  app.con.Clear(4, 0, 20, 79);
  int choice = ui::MENU_V(
      app.kit, Cp437("┤ SELECT ├"),
      {" Change Location ", " New Location    ", " Delete Location ", " Quit            "});
  if (choice == 0 || choice == 4) return;
  ui::CURSOFF(app.kit);
  A_KEYS(app);
  app.g.TOOK = true;
  switch (choice) {
    case 1: {
      auto count = data::CountLocations(app.db);
      if (!count.ok()) return ShowFailure(app, count.status());
      if (*count > 1) {
        // A chooser left without a location (Escape, or a location whose
        // inventory is missing) keeps the one in use: only the start-up, with
        // no location to keep, insists on a choice.
        const std::string xloc = app.g.XLOC;
        const std::string listfl = app.g.LISTFL;
        LOCSEL(app);
        if (!LocationChosen(app)) {
          app.g.XLOC = xloc;
          app.g.LISTFL = listfl;
        }
      } else {
        ui::MSG(app.kit, {app.g.XLOC + " Is The Only Location", "That Has Been Set Up."});
      }
      break;
    }
    case 2:
      NEWLOC(app);
      break;
    case 3:
      DELOC(app);
      break;
  }
}

}  // namespace tillora::shell
