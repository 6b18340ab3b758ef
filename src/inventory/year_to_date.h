// An item's year-to-date figures: the quantity sold this year at its four
// selling prices, their total and their gross value; and the year's monthly
// sales they are checked against. No screen is involved.
#pragma once

#include "data/engine/work_area.h"
#include "inventory/item_copy.h"
#include "platform/status.h"

namespace tillora::inventory {

struct YearToDate {
  double total = 0;  // YTD1 + YTD2 + YTD3 + YTD4
  double gross = 0;  // YTD1 x PRICE1 + ... + YTD4 x PRICE4
};

// The figures of the working copy's four slots (XYTD1 ... XPRICE4).
YearToDate YearToDateOf(const ItemCopy& copy);
// The figures of the current record's four slots (YTD1 ... PRICE4).
YearToDate YearToDateOf(const db::WorkArea& inv);

// True when both figures can be stored in YTDTOTAL (N 7) and YTDGROSS
// (N 10.2) without being cut. The total of four six-digit slots always fits;
// a gross at high prices may not.
bool Fits(const YearToDate& ytd);

// Writes the figures into YTDTOTAL and YTDGROSS of the current record.
// InvalidArgument, with nothing written, when they do not fit (Fits); else
// WorkArea::Put's failures.
Status WriteYearToDate(db::WorkArea& inv, const YearToDate& ytd);

// The sum of this year's twelve monthly sales JANACT ... DECACT of the
// current record.
double MonthlySales(const db::WorkArea& inv);

}  // namespace tillora::inventory
