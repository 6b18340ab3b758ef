// The order arithmetic: each decision table row by row, the economic order
// quantity and the rounding to packages, as tables of cases.
#include "orders/order_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tillora::orders {
namespace {

struct StockCase {
  double stock, base, sales;  // H (or T), B, A
  double want;
};

TEST(WeeklyQuantityTest, EachRowOfTheTable) {
  const StockCase cases[] = {
      {8, 5, 10, 15},  // H > B and H < A: B + A
      {5, 5, 3, 6},    // H = B and H > A: 2A
      {4, 10, 2, 8},   // H < B and H > A: |H - A - B|
      {4, 10, 4, 10},  // H < B and H <= A: |H - B - A|
      {5, 5, 9, 14},   // H = B and H < A: A + B
      {5, 5, 5, 10},   // H = B = A: B + A, not A
      {20, 5, 3, 0},   // H > B, H > A, H - A - B >= 0: 0
      {8, 5, 6, 3},    // otherwise: |H - B - A|
      {0, 0, 0, 0},    // nothing at all
  };
  for (const StockCase& c : cases) {
    EXPECT_EQ(WeeklyQuantity(c.stock, c.base, c.sales), c.want)
        << "H " << c.stock << " B " << c.base << " A " << c.sales;
  }
}

TEST(MonthlyQuantityTest, EachRowOfTheTable) {
  const StockCase cases[] = {
      {8, 5, 10, 15},  // T > B and T <= A: B + A
      {5, 5, 3, 6},    // T = B and T > A: |T - B - 2A|
      {4, 10, 3, 12},  // T < B and T > A: |T - 2A - B|
      {4, 10, 4, 14},  // T < B and T <= A: B + A
      {5, 5, 9, 18},   // T = B and T < A: |T - B - 2A|
      {5, 5, 5, 10},   // T = B = A: B + A
      {30, 5, 3, 0},   // T > B, T > A, T - 2A - B >= 0: 0
      {12, 5, 6, 5},   // otherwise: |T - 2A - B|
  };
  for (const StockCase& c : cases) {
    EXPECT_EQ(MonthlyQuantity(c.stock, c.base, c.sales), c.want)
        << "T " << c.stock << " B " << c.base << " A " << c.sales;
  }
}

TEST(ReorderPointQuantityTest, ReorderQuantityOrUpToTheBaseStock) {
  struct Case {
    double h, rop, roq, b, want;
  } cases[] = {
      {3, 5, 0, 12, 9},                       // no re-order quantity: up to the base stock
      {3, 5, 10, 12, 10},                     // the re-order quantity
      {5, 5, 10, 12, 10},                     // at the re-order point
      {12, 12, 0, 12, 0},                     // ROQ 0 and H >= B: nothing
      {14, 20, 0, 12, 0}, {6, 5, 10, 12, 0},  // above the re-order point
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReorderPointQuantity(c.h, c.rop, c.roq, c.b), c.want)
        << "H " << c.h << " ROP " << c.rop << " ROQ " << c.roq << " B " << c.b;
  }
}

TEST(EoqTest, WholePartOfTheFormulaAndZeroWhereItHasNoAnswer) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double h, d, s, u, p, want;
  } cases[] = {
      {10, 520, 20, 5, 25, 12},                            // sqrt(20800 / 125) = 12.9
      {50, 20, 10, 5, 25, 0},                              // 50 >= 2 x 20: enough on hand
      {40, 20, 10, 5, 25, 0},    {0, 100, 50, 1, 1, 100},  // sqrt(10000)
      {0, 520, 20, 0, 25, 0},                              // a unit cost of 0
      {0, 520, 20, 5, 0, 0},                               // no overhead
      {-100, -20, 20, 5, 25, 0},  // a negative demand: below 0 under the root
      {0, 520, nan, 5, 25, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EOQ(c.h, c.d, c.s, c.u, c.p), c.want)
        << "EOQ(" << c.h << ", " << c.d << ", " << c.s << ", " << c.u << ", " << c.p << ")";
  }
}

TEST(RoundToPackagesTest, PackagesOrPieces) {
  struct Case {
    double q, pkg, unit_cost;
    OrderAmount want;
  } cases[] = {
      {3, 12, 2.5, {1, 12, 30}},                             // 0.25 of a package: one package
      {2, 12, 2.5, {0, 0, 0}},                               // 0.17: none
      {2.4, 12, 1, {0, 0, 0}},                               // 0.2 exactly: none, not one
      {2.41, 12, 1, {1, 12, 12}}, {18, 12, 1, {2, 24, 24}},  // 1.5 packages: halves away from zero
      {17, 12, 1, {1, 12, 12}},   {7.5, 0, 2, {8, 8, 16}},   // no packages: pieces
      {7.4, 0, 2, {7, 7, 14}},    {-4, 0, 2, {0, 0, 0}},     // never less than none
      {-40, 6, 2, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    OrderAmount got = RoundToPackages(c.q, c.pkg, c.unit_cost);
    EXPECT_EQ(got.ordqty, c.want.ordqty) << "q " << c.q << " pkg " << c.pkg;
    EXPECT_EQ(got.pieces, c.want.pieces) << "q " << c.q << " pkg " << c.pkg;
    EXPECT_DOUBLE_EQ(got.cost, c.want.cost) << "q " << c.q << " pkg " << c.pkg;
  }
}

TEST(LineAmountTest, TypedQuantityInPackagesOrPieces) {
  OrderAmount packages = LineAmount(3, 12, 2.5);
  EXPECT_EQ(packages.pieces, 36);
  EXPECT_DOUBLE_EQ(packages.cost, 90);
  OrderAmount pieces = LineAmount(5, 0, 2.5);
  EXPECT_EQ(pieces.pieces, 5);
  EXPECT_DOUBLE_EQ(pieces.cost, 12.5);
}

}  // namespace
}  // namespace tillora::orders
