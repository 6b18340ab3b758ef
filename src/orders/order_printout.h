// ORPRINT: the printed purchase order, one order per supplier on a page of
// its own, as a trial order (every line) or a final order (the lines with a
// quantity), optionally grouped by product class and headed by the
// location's header text.
#pragma once

#include <string>

#include "data/engine/work_area.h"
#include "platform/status.h"
#include "screen/report_frame.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

struct PrintChoice {
  bool trial = true;      // every line; a final order leaves out the lines with ORDQTY 0
  bool by_class = false;  // lines grouped by product class, with class totals
  std::string header;     // printed at the head of each supplier's order ("" for none)
};

// Prints the order open in `order` into the open `report`, in the order of
// supplier (blank first), then class when by class, then product name (in the
// product-name sort order) or code; lines marked deleted are left out. For
// each supplier: the header, "ORDER FOR LOCATION ...", the order file's name
// and the date, the lines under their headings, then the count of lines
// ordered, the total cost and, when any line's size is a weight ("5#"), the
// weight ordered (the size's number x the pieces ordered); each supplier but
// the last ends with a page eject (the report's Close ejects the last).
// Escape before a line cancels the printout ("PRINTING CANCELLED BY THE
// USER"). `file` is the order file's name as printed.
Status PrintOrder(shell::App& app, db::WorkArea& order, const std::string& file,
                  const PrintChoice& choice, ui::ReportFrame& report);

// The submenu's "Print The Order" on the order file `file`: trial or final,
// by class or not, the header, then the printer check, the compressed-print
// reminder and the printout under the wait box " Printing - Press ESCAPE To
// Cancel". Escape at any question ends it; a failure is shown.
void ORPRINT(shell::App& app, const std::string& file);

}  // namespace tillora::orders
