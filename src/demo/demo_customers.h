// The demo shop's customers: a dozen clients of the main store in the client
// table, each with a purchase history of items they bought this year.
#pragma once

#include <vector>

#include "data/engine/workspace.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_random.h"
#include "demo/demo_sales.h"
#include "platform/status.h"

namespace tillora::demo {

inline constexpr int kDemoCustomers = 12;

// Creates the client table (replacing it) with the customers and their
// index "client" on LNAME. Each customer's history holds three to six visits
// in date order, each of one to four items taken from the sales planned for
// the main store (`plans`, one per item of `items`: last year's and this
// year's sales), in the week the items were sold and at their price, as the
// point of sale writes it.
Status MakeCustomers(db::Workspace& ws, const std::vector<DemoItem>& items,
                     const std::vector<SalesPlan>& plans, Date last_day, DemoRandom& random);

}  // namespace tillora::demo
