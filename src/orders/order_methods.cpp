/*
 * Computes order quantities and line amounts from plain numbers, keeping no state between calls.
 * The four quantity functions give raw pieces; RoundToPackages can turn such a figure into whole
 * packages and has LineAmount derive the pieces and the cost.
 */
#include "orders/order_methods.h"

#include <cmath>

#include "data/engine/value.h"
#include "rules/quotient.h"

namespace tillora::orders {

double WeeklyQuantity(double h, double b, double a) {
  if (h > b && h < a) return b + a;
  if (h == b && h > a) return 2 * a;
  if (h < b && h > a) return std::fabs(h - a - b);
  // Covers stock below both: h = 5, b = 40, a = 10 gives |5 - 40 - 10| = 45, the base stock plus a
  // week's sales less what is on hand.
  if (h < b && h <= a) return std::fabs(h - b - a);
  if (h == b && h < a) return a + b;
  if (h == b && h == a) return b + a;
  if (h > b && h > a && h - a - b >= 0) return 0;
  return std::fabs(h - b - a);
}

double MonthlyQuantity(double t, double b, double a) {
  if (t > b && t <= a) return b + a;
  if (t == b && t > a) return std::fabs(t - b - 2 * a);
  if (t < b && t > a) return std::fabs(t - 2 * a - b);
  if (t < b && t <= a) return b + a;
  if (t == b && t < a) return std::fabs(t - b - 2 * a);
  if (t == b && t == a) return b + a;
  if (t > b && t > a && t - 2 * a - b >= 0) return 0;
  return std::fabs(t - 2 * a - b);
}

double ReorderPointQuantity(double h, double rop, double roq, double b) {
  if (h > rop) return 0;
  if (roq == 0 && h < b) return b - h;
  return roq;
}

double EOQ(double h, double d, double s, double u, double p) {
  if (h >= 2 * d) return 0;
  const double radicand = rules::Quotient(2 * d * s, u * p);
  // Negated so that a NaN, which fails every comparison, ends here too.
  if (!(radicand >= 0) || !std::isfinite(radicand)) return 0;
  return std::trunc(std::sqrt(radicand));
}

OrderAmount RoundToPackages(double q, double pkg, double unit_cost) {
  if (q < 0) q = 0;
  if (pkg > 0) {
    q = q / pkg;
    // With 12 per package, 3 pieces make 0.25 and become 1 package; 2 pieces make 0.17 and round
    // to none.
    if (q > 0.2 && q < 1) q = 1;
  }
  return LineAmount(db::RoundHalfAway(q, 0), pkg, unit_cost);
}

OrderAmount LineAmount(double ordqty, double pkg, double unit_cost) {
  OrderAmount amount;
  amount.ordqty = ordqty;
  amount.pieces = pkg > 0 ? ordqty * pkg : ordqty;
  amount.cost = amount.pieces * unit_cost;
  return amount;
}

}  // namespace tillora::orders
