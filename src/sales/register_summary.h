// The printed summary of a register import: the work table's sales by class.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/date.h"
#include "platform/status.h"
#include "rules/book_sale.h"

namespace tillora::shell {
class App;
}

namespace tillora::sales {

// What the summary's title names.
struct SummaryTitle {
  std::string file;  // the register file's name
  std::string xloc;
  Date today;
  rules::SaleDay day;
};

// The summary's lines: the title with the total of the report, then one
// group per class (the blank class first, as "UNCLASSIFIED") with its
// records by name, its gross and its share of the total. Indexes the work
// table open in `work` on UPPER(class)+prod (index file "stats").
Result<std::vector<std::string>> SummaryLines(db::WorkArea& work, const SummaryTitle& title);

// "  Do You Want A Printed Summary Of The Sales ?"; on Yes, once the printer
// is ready (Escape gives up), the summary of the work table ZREPORT is
// printed under the wait box " Preparing Sales Summary...". No page eject.
void PrintSalesSummary(shell::App& app, const SummaryTitle& title);

}  // namespace tillora::sales
