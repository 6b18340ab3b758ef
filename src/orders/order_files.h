// The order menu's work on order files that exist: choosing one and working
// with it in the order submenu, and deleting old ones.
#pragma once

#include "orders/new_order.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// The order files of the current location: "*." + XLOC.
std::string OrderFilePattern(const shell::App& app);

// The second choice: an order file picked in the file chooser ("No Order
// Files Found For " + location when there is none; "That Order File Is
// Empty" for one without lines), then the submenu until Escape or Quit:
// review, summary, printing, posting to the on-order figures, receiving.
MenuNext WorkWithOrder(shell::App& app);

// The third choice: the chooser with the free disk space, each file picked
// erased under the wait box " Deleting " + name, until Escape or until none
// is left ("No Orders To Delete At This Time"). A browse-only user is told
// so and deletes nothing.
void DeleteOldOrders(shell::App& app);

}  // namespace tillora::orders
