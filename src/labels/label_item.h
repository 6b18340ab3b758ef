// The item values labels print, and the run over the marked items with their
// number of copies.
#pragma once

#include <functional>
#include <string>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::labels {

// One inventory record as labels print it: texts as stored (blank-padded to
// their fields), numbers as numbers.
struct LabelItem {
  std::string PLU, PROD, SIZE, CLASS, SUPPLIER;
  double UNITPRICE = 0;
  double BASTOCK = 0, ROP = 0, ROQ = 0, PKG = 0, RECVD = 0;
};

// The current record of `inv` (blanks and zeros on the phantom record).
LabelItem ReadLabelItem(const db::WorkArea& inv);

// How many labels each item gets.
struct Copies {
  // XLRECVD: the pieces received in the item's last shipment (RECVD), or one
  // when that is not above 0.
  bool from_shipment = false;
  // LCOUNT: otherwise this many (1-999, as typed).
  int count = 1;
};
int CopiesOf(const LabelItem& item, const Copies& copies);

// A price with two decimals and no leading blanks ("12.50").
std::string PriceText(double price);
// A whole number without leading blanks.
std::string WholeText(double n);

// Calls `label` once for each label of the marked items (PRTFLAG) of `inv`,
// from its current record on in its order, each item as many times as
// CopiesOf says, until `label` returns false (the run was stopped) or the
// end of the table. Returns the first failure of moving through the table.
Status ForEachLabel(db::WorkArea& inv, const Copies& copies,
                    const std::function<bool(const LabelItem&)>& label);

}  // namespace tillora::labels
