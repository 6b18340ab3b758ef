// Creating a trial order: the order menu's first choice (scope, supplier,
// method and its figures, the file's name) and ORDERS, which writes it.
#pragma once

#include <string>

#include "orders/create_order.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// What the order module keeps while ORMENU runs: the Just-In-Time figures
// last entered (PLCOST and INVOVERHEAD), 0 when it starts.
struct OrderSession {
  double placing_cost = 0;
  double overhead = 0;
};

// Where the order module goes after a choice.
enum class MenuNext {
  kMenu,   // back to the order menu
  kLeave,  // ORMENU ends, returning to the Inventory menu
};

// The first choice of the order menu: all suppliers or one (picked from the
// inventory's suppliers), the method (F1 shows the method help), the month of
// a monthly order with the class percentages (P_INC), the costs of a
// Just-In-Time order (either left at 0 ends the module), then the order
// file's name (OrderFileName); an order file of that name that holds lines
// is replaced only after "Already Exists - Overwrite This File ?" is answered
// Yes. Then ORDERS. Escape at any step goes back to the menu. A browse-only
// user (access level 1) is told so and creates nothing.
MenuNext CreateTrialOrder(shell::App& app, OrderSession& session);

// "Ready To Create New Stock Order - Do You Want To Proceed ?": Yes creates
// the order file `file` afresh (CreateOrder) from the current location's
// inventory under the progress box; No or Escape leaves everything, an older
// order of that name included, as it was. A failure is shown, the older order
// then kept.
void ORDERS(shell::App& app, const OrderRequest& request, const std::string& file);

}  // namespace tillora::orders
