// The order line of one item by each method, over a real inventory record:
// the examples of every method, the early-January rate and the projection.
#include <gtest/gtest.h>

#include <memory>

#include "data/mkdbf.h"
#include "orders/create_order.h"
#include "reports/item_fields.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace tillora::orders {
namespace {

using testing::FieldValues;
using testing::Num;

// Each call of Order goes from an item's fields to its order line: the fields become the record of
// a real ITEM table, ItemFields reads that record, and OrderForItem computes from both. The day
// matters only through `today`, which picks the weeks of the sales rate; clock_ stays at 20
// December in the January cases too.
class OrderForItemTest : public ::testing::Test {
 protected:
  // The line of an item with `fields` ordered on `today`.
  ItemOrder Order(const FieldValues& fields, const OrderRequest& request, Date today,
                  double factor = 1) {
    // The workspace lives for one call, so no work area stays open on ITEM when the next case
    // builds the table again under the same name. The checks are EXPECT because ASSERT needs a
    // function returning void.
    db::Workspace ws(*fs_, clock_);
    EXPECT_TRUE(data::MKDBF(ws, "INV", "ITEM").ok());
    testing::AppendRecord(ws, "ITEM", fields);
    db::WorkArea& inv = ws.Select(1);
    EXPECT_TRUE(inv.Use("ITEM").ok());
    reports::ItemFields item(inv);
    return OrderForItem(inv, item, request, rules::RateWeeksOn(today), factor);
  }

  testing::TempDir dir_;
  // Declared after dir_, which it needs for its path, and so undone before it: the test leaves the
  // directory before dir_ goes. The bare table name "ITEM" resolves to this directory.
  testing::ScopedChdir cd_{dir_.path()};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  VirtualClock clock_{Date::FromYmd(2026, 12, 20)};
};

// The defaults of 0 are for the methods that do not use the value: the month matters to kMonthly,
// the two costs to kJustInTime.
OrderRequest Request(Method method, int month = 0, double placing_cost = 0, double overhead = 0) {
  OrderRequest request;
  request.method = method;
  request.month = month;
  request.placing_cost = placing_cost;
  request.overhead = overhead;
  return request;
}

const Date kDecember20 = Date::FromYmd(2026, 12, 20);  // weeks 48-50 are the last three
const Date kJanuary8 = Date::FromYmd(2027, 1, 8);

// Three equal weeks make their average `each`, so a case can state its sales rate A directly.
FieldValues Weeks(double each) {
  return {{"WK48", Num(each)}, {"WK49", Num(each)}, {"WK50", Num(each)}};
}

// Appends and does not replace, so `more` should not name a field already in `fields`. The first
// list is a copy, and the caller's stays as it was.
FieldValues With(FieldValues fields, const FieldValues& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

// With H = B = 5 and A = 5 the week's order is 10, and two weeks double that result to 20;
// doubling the sales first would give A + B = 15. In the last case the sale in week 3 rules out
// BKORDER, yet week 3 is not among the weeks averaged on 8 January, so A is 0 and nothing is
// ordered.
TEST_F(OrderForItemTest, EachMethodOverItsExamples) {
  const OrderRequest week = Request(Method::kOneWeek);
  const OrderRequest weeks = Request(Method::kTwoWeeks);
  // Placing cost 20 and overhead 25. The yearly demand is 52 weeks of the rate: 10 a week gives
  // 520 and, at unit cost 5, sqrt(166.4) = 12.9, cut to 12.
  const OrderRequest jit = Request(Method::kJustInTime, 0, 20, 25);
  const OrderRequest points = Request(Method::kReorderPoint);
  struct Case {
    const char* name;
    FieldValues item;
    OrderRequest request;
    Date today;
    double factor;
    double raw;
  } cases[] = {
      {"one week, H = B = A: B + A", With({{"ONHAND", Num(5)}, {"BASTOCK", Num(5)}}, Weeks(5)),
       week, kDecember20, 1, 10},
      {"two weeks doubles it", With({{"ONHAND", Num(5)}, {"BASTOCK", Num(5)}}, Weeks(5)), weeks,
       kDecember20, 1, 20},
      {"on order does not count by the week",
       With({{"ONHAND", Num(5)}, {"BASTOCK", Num(5)}, {"ONORDER", Num(50)}}, Weeks(5)), week,
       kDecember20, 1, 10},
      {"Just-In-Time: sqrt(2 x 520 x 20 / (5 x 25))",
       With({{"ONHAND", Num(10)}, {"UNITCOST", Num(5)}}, Weeks(10)), jit, kDecember20, 1, 12},
      {"Just-In-Time with enough on hand",
       With({{"ONHAND", Num(2000)}, {"UNITCOST", Num(5)}}, Weeks(10)), jit, kDecember20, 1, 0},
      {"Just-In-Time at a unit cost of 0", Weeks(10), jit, kDecember20, 1, 0},
      {"re-order point, ROQ 0: up to the base stock",
       {{"ONHAND", Num(3)}, {"ROP", Num(5)}, {"BASTOCK", Num(12)}},
       points,
       kDecember20,
       1,
       9},
      {"re-order point, ROQ 0 and H >= B",
       {{"ONHAND", Num(12)}, {"ROP", Num(15)}, {"BASTOCK", Num(12)}},
       points,
       kDecember20,
       1,
       0},
      {"re-order point passed: the re-order quantity",
       {{"ONHAND", Num(3)}, {"ROP", Num(5)}, {"ROQ", Num(24)}, {"BASTOCK", Num(12)}},
       points,
       kDecember20,
       1,
       24},
      {"8 January, nothing sold yet: BKORDER 4", {{"BKORDER", Num(4)}}, week, kJanuary8, 1, 4},
      {"8 January, Just-In-Time from BKORDER: sqrt(2 x 208 x 20 / (5 x 25))",
       {{"BKORDER", Num(4)}, {"UNITCOST", Num(5)}},
       jit,
       kJanuary8,
       1,
       8},
      {"8 January, sold in week 3: the weeks' average",
       {{"BKORDER", Num(4)}, {"WK3", Num(6)}},
       week,
       kJanuary8,
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemOrder line = Order(c.item, c.request, c.today, c.factor);
    EXPECT_DOUBLE_EQ(line.raw, c.raw);
    // Only the monthly method projects sales; the methods here must leave the projection unset,
    // which is not the same as 0.
    EXPECT_FALSE(line.projection.has_value());
  }
}

// Seen from 20 December, October, December and January order the month's sales times the factor
// and pass over the stock table: January's 7 stays 7, where the table would give 2A = 14. March
// goes through the table with T = on hand + on order, so 2 + 20 against B 5 and A 4 leaves 22 - 8
// - 5 = 9 to spare and orders nothing.
TEST_F(OrderForItemTest, MonthlySalesGrownByTheClassRate) {
  struct Case {
    const char* name;
    FieldValues item;
    int month;
    double factor;
    double raw;
    std::optional<double> projection;
  } cases[] = {
      {"October, F 1.1, OCTLST 10: 11 whatever the stock",
       {{"OCTLST", Num(10)}, {"ONHAND", Num(500)}, {"PKG", Num(1)}},
       10,
       1.1,
       11,
       11},
      {"January: this year's January", {{"JANACT", Num(7)}, {"JANLST", Num(99)}}, 1, 1, 7, 7},
      {"December, F 1.25: 12.5, projected 13", {{"DECLST", Num(10)}}, 12, 1.25, 12.5, 13},
      {"March: T < B and T <= A gives B + A",
       {{"MARLST", Num(10)}, {"ONHAND", Num(2)}, {"ONORDER", Num(1)}, {"BASTOCK", Num(5)}},
       3,
       1,
       15,
       std::nullopt},
      {"March: on order counts",
       {{"MARLST", Num(4)}, {"ONHAND", Num(2)}, {"ONORDER", Num(20)}, {"BASTOCK", Num(5)}},
       3,
       1,
       0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemOrder line = Order(c.item, Request(Method::kMonthly, c.month), kDecember20, c.factor);
    // 10 x 1.1 is not exactly 11 in binary, hence the tolerance. The projection is a whole number
    // and can be compared exactly, an unset one included.
    EXPECT_NEAR(line.raw, c.raw, 1e-9);
    EXPECT_EQ(line.projection, c.projection);
  }
}

// H 0, B 3 and A 0 give |0 - 3 - 0| = 3 pieces. That is 0.25 of a package of 12, enough for one
// whole package: 12 pieces at 2.50 cost 30. The raw quantity keeps its value from before the
// rounding.
TEST_F(OrderForItemTest, TheRawQuantityIsRoundedToPackages) {
  FieldValues item = {
      {"ONHAND", Num(0)}, {"BASTOCK", Num(3)}, {"PKG", Num(12)}, {"UNITCOST", Num(2.5)}};
  ItemOrder line = Order(item, Request(Method::kOneWeek), kDecember20);
  EXPECT_EQ(line.raw, 3);
  EXPECT_EQ(line.amount.ordqty, 1);
  EXPECT_EQ(line.amount.pieces, 12);
  EXPECT_DOUBLE_EQ(line.amount.cost, 30);
}

}  // namespace
}  // namespace tillora::orders
