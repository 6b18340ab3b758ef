#include "inventory/inventory_menu.h"

#include "data/layouts.h"
#include "inventory/lookup.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/locations.h"
#include "shell/pull_down.h"
#include "shell/routines.h"

namespace tillora::inventory {
namespace {

using shell::App;

// Transfers need a second location to send stock to.
void Transfer(App& app) {
  db::WorkArea& area = app.db.Select(1);
  Status s = area.Use(data::kLocationListFile);
  uint32_t count = area.RecCount();
  Status closed = area.Close();
  if (s.ok()) s = closed;
  if (!s.ok()) return shell::ShowFailure(app, s);
  if (count < 2) {
    ui::BEEP(app.kit, 1);
    ui::MSG(app.kit,
            {"You Only Have One Active Location", "At Least Two Are Needed For Transfers"});
    return;
  }
  shell::RunRoutine(app, "TRANS");
}

}  // namespace

void LIS(App& app) {
  shell::Globals& g = app.g;
  con::Console::RoutineScope scope(app.con, "LIS");
  shell::PullDownFrame frame{9, 11, 2, {8}, 11};
  int choice = shell::PullDown(
      app, frame,
      {{4, " Find Item ", "   Find an item in the inventory"},
       {5, " New Item  ", "   Add new items to " + g.XLOC + " inventory"},
       {6, " Browse    ", "   Browse through inventory file"},
       {7, " Orders    ", "   Create or process stock orders"},
       {9, " Transfer  ", "   Transfer stock from one location to another"},
       {10, " Shipment  ",
        "   Enter a shipment received (see also 'Enter A Shipment' under the Orders menu)"},
       {11, " Adjust    ", "   Adjust the on-hand quantity for an item"},
       {12, " Returns   ", "   Re-stock items returned by the customer"}});
  if (choice == 0) return;
  g.LISTFL = g.XLOC + "INV";
  switch (choice) {
    case 1:
      shell::CHKPROC(app, "findrec");
      break;
    case 2:
      shell::RunRoutine(app, "ADDREC");
      break;
    case 3:
      g.BRWSING = true;
      shell::CHKPROC(app, "brws");
      g.BRWSING = false;
      break;
    case 4:
      shell::CHKPROC(app, "ormenu");
      break;
    case 5:
      Transfer(app);
      break;
    case 6:
      shell::CHKPROC(app, "shipment");
      break;
    case 7:
      shell::CHKPROC(app, "invread");
      break;
    case 8:
      shell::CHKPROC(app, "stockretur");
      break;
  }
}

void AddInventoryRoutines(App& app) {
  app.routines.Add("LIS", LIS);
  app.routines.Add("LOOKUP", LOOKUP);
}

}  // namespace tillora::inventory
