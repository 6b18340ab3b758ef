/*
 * Adds up an item's four quantity and price slots, from the working copy or from the record, and
 * stores the two results. Both sources use the same sums, so equal slots give equal figures.
 */
#include "inventory/year_to_date.h"

#include <string>

#include "data/layouts.h"
#include "data/put_fields.h"
#include "inventory/inventory_fields.h"

namespace tillora::inventory {

YearToDate YearToDateOf(const ItemCopy& copy) {
  YearToDate ytd;
  // With 3 sold at 2.00 and 5 at 1.50 the total is 8 and the gross 6.00 + 7.50 = 13.50.
  for (int i = 0; i < 4; ++i) {
    ytd.total += copy.XYTD[i].number();
    ytd.gross += copy.XYTD[i].number() * copy.XPRICE[i].number();
  }
  return ytd;
}

YearToDate YearToDateOf(const db::WorkArea& inv) {
  YearToDate ytd;
  for (int i = 1; i <= 4; ++i) {
    double sold = inv.Get("YTD" + std::to_string(i)).number();
    ytd.total += sold;
    ytd.gross += sold * inv.Get("PRICE" + std::to_string(i)).number();
  }
  return ytd;
}

bool Fits(const YearToDate& ytd) {
  // 999999 sold at 10.00 gives 9999990.00, which fits N 10.2; at 11.00 the gross is 10999989.00,
  // one digit too many.
  return FitsInventoryField("YTDTOTAL", ytd.total) && FitsInventoryField("YTDGROSS", ytd.gross);
}

Status WriteYearToDate(db::WorkArea& inv, const YearToDate& ytd) {
  if (!Fits(ytd)) {
    return Status::InvalidArgument(inv.Alias() + ": the year-to-date gross of record " +
                                   std::to_string(inv.RecNo()) + " does not fit YTDGROSS");
  }
  return data::PutFields(inv, {{"YTDTOTAL", InventoryNumber("YTDTOTAL", ytd.total)},
                               {"YTDGROSS", InventoryNumber("YTDGROSS", ytd.gross)}});
}

double MonthlySales(const db::WorkArea& inv) {
  double sum = 0;
  for (int m = 1; m <= 12; ++m) sum += inv.Get(data::InvMonthField(m)).number();
  return sum;
}

}  // namespace tillora::inventory
