// What point-of-sale mode keeps while it runs: the settings, the day's
// totals, the day sales are booked under, and the sale being rung up.
#pragma once

#include <string>

#include "data/engine/work_area.h"
#include "pos/client_record.h"
#include "pos/money.h"
#include "pos/payment_methods.h"
#include "pos/pos_settings.h"
#include "pos/sale_line.h"
#include "pos/sale_totals.h"
#include "rules/book_sale.h"

namespace tillora::pos {

// The sale being rung up: from the start of a sale until it is saved,
// cancelled or dropped.
struct Sale {
  SaleLines lines;                             // SALEMEMO
  std::string sold_by = std::string(10, ' ');  // SOLDBY: stays from sale to sale
  int method = kCash;                          // MOP, an index of kMethodsOfPayment: stays too
  std::string account = std::string(24, ' ');  // ACTNO
  ClientValues client = BlankClient();         // the client fields, with the client database on
  bool search_armed = true;                    // FFIND: the automatic client search may still run
  bool printed = false;                        // INV_PRINTE: printed, or nothing needs printing
  Cents tendered = 0;                          // XTENDERED: cash tendered at the last total
  Cents change = 0;                            // XCH
};

// The tables open while sales are rung up, each in its own work area: the
// client table with its last-name index (area 1, where the client look-up
// key finds it; open only with the client database on, and closed by that
// key when it finds the table empty), the inventory with the code index
// controlling (area 2) and the location list on the location's record
// (area 3).
struct PosTables {
  db::WorkArea& clients;
  db::WorkArea& inv;
  db::WorkArea& locations;
};
inline constexpr int kClientArea = 1;
inline constexpr int kInventoryArea = 2;
inline constexpr int kLocationArea = 3;

// Point-of-sale mode, from its start until it is left.
struct PosMode {
  PosSettings settings;
  DayTotals day_totals;             // lost when the mode ends
  rules::SaleDay day;               // PLDATE and its week, fixed for each Point Of Sale choice
  bool journal_heading_due = true;  // the audit trail's heading, once per Point Of Sale choice
  Sale sale;
};

}  // namespace tillora::pos
