// The order module: ORMENU, reached from the Inventory pull-down's Orders.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// The order menu: create a trial order, work with an existing order, delete
// old order files, quit. The class table is created empty when missing; the
// Just-In-Time costs start at 0. Returns when the user quits (Escape or
// Quit), and where a step ends the module.
void ORMENU(shell::App& app);

// Registers ORMENU, and ORHELP2, the method help the help key runs while the
// method menu is up.
void AddOrderRoutines(shell::App& app);

}  // namespace tillora::orders
