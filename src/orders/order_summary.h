// ORSTATS: the order's cost by product class, on the screen and, when
// wanted, on paper.
#pragma once

#include <string>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// One line of the summary.
struct ClassCost {
  std::string cls;  // the 13 characters of CLASS
  int lines = 0;    // the order lines of the class with a quantity
  double cost = 0;
};

struct OrderSummary {
  std::vector<ClassCost> classes;  // in the order of the class names
  double total = 0;                // the cost of the lines with a quantity
};

// The lines of the order open in `order` that have a quantity (ORDQTY above
// 0), by class; lines marked deleted are left out.
Result<OrderSummary> SummariseOrder(db::WorkArea& order);

// The summary's lines as shown and printed: the heading, then per class nine
// blanks, the class ("UNCLASSIFIED " for the blank class), the count, the
// cost and its percent of the total (0 when the total is 0).
std::vector<std::string> SummaryLines(const OrderSummary& summary, const std::string& location,
                                      const std::string& file);

// The submenu's "Display A Summary" on the order file `file`: "Do You Want To
// Print A Hard Copy ?" (with the printer check for a copy); the order file is
// compacted (lines marked deleted are removed for good) under the wait box "
// Getting Data"; then the summary on a cleared screen and, for a copy, on
// paper, and "Press Any Key To Continue..."; a key gives the screen back.
void ORSTATS(shell::App& app, const std::string& file);

}  // namespace tillora::orders
