// The arithmetic of stock orders, without screens: the five ways an order
// quantity is worked out, the economic order quantity, and the rounding of a
// quantity to whole packages. A division by zero yields 0.
#pragma once

namespace tillora::orders {

// CALTYPE: the ordering methods, numbered as the method menu offers them.
enum class Method {
  kOneWeek = 1,     // one week of stock
  kTwoWeeks = 2,    // two weeks of stock
  kMonthly = 3,     // the month's sales a year ago, grown by the class's rate
  kJustInTime = 4,  // the economic order quantity
  kReorderPoint = 5,
};

// Methods 1 and 2, before method 2 doubles it: the stock to order for one
// week from H on hand, B base stock and A weekly sales (on order is not
// counted). The first row that holds gives the quantity:
//   H > B and H < A            B + A
//   H = B and H > A            2A
//   H < B and H > A            |H - A - B|
//   H < B and H <= A           |H - B - A|
//   H = B and H < A            A + B
//   H = B and H = A            B + A
//   H > B, H > A, H - A - B >= 0   0
//   otherwise                  |H - B - A|
double WeeklyQuantity(double h, double b, double a);

// Method 3 for February to September, from T = on hand + on order, B base
// stock and A the month's sales grown by the class's rate:
//   T > B and T <= A           B + A
//   T = B and T > A            |T - B - 2A|
//   T < B and T > A            |T - 2A - B|
//   T < B and T <= A           B + A
//   T = B and T < A            |T - B - 2A|
//   T = B and T = A            B + A
//   T > B, T > A, T - 2A - B >= 0  0
//   otherwise                  |T - 2A - B|
// (January, October, November and December order A itself.)
double MonthlyQuantity(double t, double b, double a);

// Method 5: with H on hand at or below the re-order point, the re-order
// quantity, or, when that is 0 and H is below the base stock B, what brings
// the stock up to B; above the re-order point nothing.
double ReorderPointQuantity(double h, double rop, double roq, double b);

// The economic order quantity for H on hand, an annual demand D, a cost S of
// placing an order, a unit cost U and an overhead of P percent (25 for 25 %,
// used as typed, not divided by 100): the whole part of sqrt(2DS / (UP)),
// truncated toward zero (a whole number). 0 when H >= 2D (enough on hand), and 0 where the
// formula has no answer: U x P is 0, or the value under the root is below 0
// or not a number.
double EOQ(double h, double d, double s, double u, double p);

// What an order line asks for.
struct OrderAmount {
  double ordqty = 0;  // ORDQTY: packages when the item comes in packages, else pieces
  double pieces = 0;  // OQITEMS
  double cost = 0;    // ORDERCOST
};

// A raw quantity of pieces rounded to what is ordered. With `pkg` pieces per
// package (pkg > 0): q / pkg packages, raised to one package when above 0.2
// and below 1, then rounded to a whole number (halves away from zero), so
// that 0.2 packages or less is none. Without packages: q rounded. A raw
// quantity below 0 orders nothing: an order never asks for less than none.
OrderAmount RoundToPackages(double q, double pkg, double unit_cost);

// The pieces and cost of an order line whose ORDQTY was typed: ORDQTY x PKG
// pieces when PKG > 0, else ORDQTY; the cost is pieces x unit cost.
OrderAmount LineAmount(double ordqty, double pkg, double unit_cost);

}  // namespace tillora::orders
