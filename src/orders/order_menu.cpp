/*
 * Checks the location and the class table, then shows the order menu until the user quits, a step
 * asks to leave, the application ends or the tables cannot be closed. Choices 1 and 2 return a
 * MenuNext that decides whether the loop goes on; choice 3 comes back to the menu.
 * AddOrderRoutines makes ORMENU and the method help callable by name.
 */
#include "orders/order_menu.h"

#include "data/location_files.h"
#include "orders/class_rates.h"
#include "orders/method_help.h"
#include "orders/new_order.h"
#include "orders/order_files.h"
#include "platform/cp437.h"
#include "screen/kit.h"
#include "screen/menu_v.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/globals.h"

namespace tillora::orders {

using shell::App;

void ORMENU(App& app) {
  con::Console::RoutineScope scope(app.con, "ORMENU");
  // The location's code is the order files' extension: one that could lead
  // out of the data folder is refused.
  Status s = data::LocationFiles::For(app.g.XLOC).status();
  if (s.ok()) s = EnsureClassTable(app.db);
  if (!s.ok()) return shell::ShowFailure(app, s);
  // Declared outside the loop, so its contents last from one trial order to the next.
  OrderSession session;
  app.con.Say(3, 1, shell::BOXLINE2);
  app.con.Clear(4, 0, 20, 79);
  while (!app.ending) {
    // Closing at the top of the loop lets a choice start without tables left open by the one
    // before.
    s = app.db.CloseAll();
    if (!s.ok()) return shell::ShowFailure(app, s);
    const int choice =
        ui::MENU_V(app.kit, Cp437("┤ SELECT ├"),
                   {" Auto Create A Trial Order   ", " Work With An Existing Order ",
                    " Delete Old Order Files      ", " Quit                        "});
    MenuNext next = MenuNext::kMenu;
    switch (choice) {
      case 1:
        next = CreateTrialOrder(app, session);
        break;
      case 2:
        next = WorkWithOrder(app);
        break;
      case 3:
        DeleteOldOrders(app);
        break;
      default:
        return;
    }
    if (next == MenuNext::kLeave) return;
  }
}

void AddOrderRoutines(App& app) {
  app.routines.Add("ORMENU", ORMENU);
  app.routines.Add("ORHELP2", ShowMethodHelp);
}

}  // namespace tillora::orders
