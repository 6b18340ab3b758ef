// A year of an item's sales in the demo shop, planned week by week, and
// booked into its inventory record as a shop that types in each week's sales
// would book them: one sale a week at each price, through the booking rule,
// with a shipment received whenever the stock would fall below the re-order
// point.
#pragma once

#include <vector>

#include "data/engine/work_area.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_random.h"
#include "platform/date.h"
#include "platform/status.h"

namespace tillora::demo {

// The pieces of one week sold at one price, booked under `day`.
struct WeekSale {
  Date day;
  int quantity = 0;
  double price = 0;
};
using SalesPlan = std::vector<WeekSale>;

// How one location's year goes for every item.
struct YearOfSales {
  int year = 0;
  Date last_day;            // sales are planned up to this day
  double scale = 1;         // the location's share of the main store's sales
  double price_factor = 1;  // the year's regular price against this year's
};

// The weeks of `year`'s sales year from its first week to the one holding
// `last_day`: each week's sales drawn around the item's weekly rate, grown
// by the class's season for the month the week is booked in (only the days
// up to `last_day` for the last week), and its price: the regular one, a
// lower one before a price rise in spring, or a promotion price for two
// weeks in spring or in autumn. Each week is booked under its Monday, 1 January for the week that
// holds it.
SalesPlan PlanYear(const DemoItem& item, const YearOfSales& year, DemoRandom& random);

// Books `plan` into the current record of `inv` (an inventory table) with the
// booking rule, as the sales of the sales year beginning on `first_week`:
// before each week booked before `last_delivery`, a shipment of whole
// re-order quantities is received when the week's sales would leave less
// than the re-order point on hand. The first failure is returned.
Status BookPlan(db::WorkArea& inv, const DemoItem& item, const SalesPlan& plan, Date first_week,
                Date last_delivery);

// Places an order for one re-order quantity on `day` when the stock on hand
// of the current record of `inv` is below the re-order point.
Status OrderWhenLow(db::WorkArea& inv, const DemoItem& item, Date day);

// Receives one re-order quantity of the item into the current record of
// `inv` on `day`, marking it for label printing.
Status ReceiveMarked(db::WorkArea& inv, const DemoItem& item, Date day);

}  // namespace tillora::demo
