// Division as the shop's reports and order formulas do it.
#pragma once

namespace tillora::rules {

// n / d, and 0 when d is 0: a division by zero yields 0, so that an item
// without sales or stock shows 0 rather than stopping a report or an order.
inline double Quotient(double n, double d) {
  return d == 0 ? 0 : n / d;
}

}  // namespace tillora::rules
