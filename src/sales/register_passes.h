// The two passes of the register import, without screens: the report's item
// pairs copied into the work table ZREPORT, then the work table posted into
// the inventory. Each returns the lines it adds to the audit list; the import
// prints them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "platform/date.h"
#include "platform/status.h"
#include "rules/book_sale.h"
#include "sales/register_report.h"

namespace tillora::sales {

inline constexpr std::string_view kWorkTable = "ZREPORT";
// A quantity above this is an anomaly: not taken.
inline constexpr double kLargestQuantity = 10000;

// What the first pass did.
struct FirstPass {
  int appended = 0;  // work-table records appended
  std::vector<std::string> audit;
  // The report ended inside an item: a read error. Nothing is to be posted.
  bool cut = false;
  size_t position = 0;  // where reading ended
  ItemPair last;        // the last pair read whole
  ItemPair cut_pair;    // with `cut`: what was read of the pair cut off
};

// Called after each pair with the pair and the records appended so far.
using PairRead = std::function<void(const ItemPair& pair, int appended)>;

// The first pass: every item pair of `bytes` after `head`, into the empty
// work table open in `work`; a head cut off before its end counts as a report
// cut off before its first item. A pair with a code is appended (PLU,
// SELLPRICE the unit price, QTYSOLD the quantity rounded to whole units,
// SELLTOTAL the total) with the PROD, SIZE and CLASS of the item `inv` (its
// controlling index on PLU) has under the code. A pair whose quantity is
// above 10000, or whose unit price or total is too large for the work table,
// is an anomaly: listed, not appended. Stops at the end of the report or
// where it is cut off. The tables' failures are returned.
Result<FirstPass> CopyPairsToWorkTable(std::string_view bytes, const ReportHead& head,
                                       db::WorkArea& inv, db::WorkArea& work,
                                       const PairRead& read = nullptr);

// What the second pass did.
struct Posting {
  int booked = 0;  // into items the inventory had
  int added = 0;   // new items
  std::vector<std::string> audit;
};

// The second pass: every work-table record of `work` with a code, in record
// order, booked into the item of that code in `inv` (controlling index on
// PLU) by rules::BookRegisterSale, or added as a new item by
// rules::AddRegisterItem; prices other than the item's unit price, on-hand
// quantities below zero, new items and sales too large to book are listed.
// The tables' failures are returned; the records before stay booked.
Result<Posting> PostWorkTable(db::WorkArea& work, db::WorkArea& inv, const rules::SaleDay& day,
                              Date today);

}  // namespace tillora::sales
