// Booking a sale into an item record of the inventory. A sale changes only
// counters of the record: ONHAND, LASTUPD, the week field WK(xwk + 1) and the
// month field of the sale's week, and the year-to-date quantity at the sale's
// price (YTD1 ... YTD4 with PRICE1 ... PRICE4) with YTDTOTAL and YTDGROSS.
// Keyboard entry books with BookSale on the record found (ITEMSOLD finds it
// by code); the point of sale takes the same booking's writes (SaleWritesFor)
// for all the lines of a sale at once; the register import books with
// BookRegisterSale and, for a code no item has, AddRegisterItem.
//
// Price slots. Slot n is in use while PRICEn or YTDn is not 0 (so a slot that
// holds sales at price 0 stays in use), free otherwise. A sale's price goes to
// the first slot in use at that price, else the first free slot takes it. With
// all four in use at other prices, keyboard sales put the price into PRICE4
// (YTD4 is valued at it from then on); the register import changes no slot
// and counts the quantity in no YTD field. YTDGROSS is always PRICE1 x YTD1 +
// ... + PRICE4 x YTD4.
//
// A figure that would not fit its field (which would store asterisks) is
// never written: the result names the field, and the record is left as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/work_area.h"
#include "data/put_fields.h"
#include "platform/date.h"
#include "platform/status.h"
#include "rules/sales_week.h"

namespace tillora::rules {

// The day sales are booked under (PLDATE) and where that day counts.
struct SaleDay {
  Date date;
  SalesWeek week;
};

// The sale day of `date` in the sales year whose first week begins on
// `first_week` (XDATE). A date before the first week, or the blank date,
// becomes the first week's Monday, the day such sales are booked under.
SaleDay SaleDayOf(Date date, Date first_week);

struct Sale {
  int quantity = 0;  // whole units
  double price = 0;  // per unit; booked rounded to cents
};

// What a booking did.
struct Booked {
  // Set when nothing was written because this field ("WK12") would not hold
  // its new value, `wanted`.
  std::string too_large;
  double wanted = 0;
  double onhand = 0;         // ONHAND after the booking
  bool onhand_kept = false;  // the register import kept ONHAND (see BookRegisterSale)

  bool booked() const { return too_large.empty(); }
};

// Books `sale` into the current record of `inv`, an inventory table, as
// keyboard entry and the point of sale do; LASTUPD becomes the sale day.
// InvalidArgument, with nothing written, for a quantity outside 1 ... 999999
// or when there is no current record. A failed write is returned; the fields
// written before it stay written.
Result<Booked> BookSale(db::WorkArea& inv, const Sale& sale, const SaleDay& day);

// What BookSale writes, without writing it: the new values of the fields the
// booking changes, absolute and in the order BookSale writes them, for a
// change of several records (data::ChangeJournal) to make. `fields` is empty
// when `booked` names a field too small for its new value.
struct SaleWrites {
  Booked booked;
  std::vector<data::FieldWrite> fields;
};

// The writes of BookSale for `sale` into the current record of `inv`, with
// the same refusals. The record's figures count as they stand, except those
// `earlier` gives (the writes of bookings into this record that are not made
// yet, later ones counting over earlier ones), so that two sales of one item
// in one change add up. Nothing is written.
Result<SaleWrites> SaleWritesFor(const db::WorkArea& inv, const Sale& sale, const SaleDay& day,
                                 const std::vector<data::FieldWrite>& earlier = {});

// Goes to the item whose code, blank-padded to the width of PLU, equals
// `code`, sought in the controlling index of `inv`, which must be the code
// index (key PLU). False when no item has that code.
Result<bool> SeekItemCode(db::WorkArea& inv, std::string_view code);

// ITEMSOLD: BookSale on the item SeekItemCode finds. nullopt, with nothing
// changed, when no item has that code.
Result<std::optional<Booked>> ITEMSOLD(db::WorkArea& inv, std::string_view code, const Sale& sale,
                                       const SaleDay& day);

// The register import's booking into the current record of `inv`: the price
// slots as the header says (a price no slot can take is counted in no YTD
// field), YTDTOTAL recomputed as YTD1 + ... + YTD4, the new on-hand stored
// only when it lies above -99999 and below 1000000 (else ONHAND keeps its
// value: `onhand_kept`), and LASTUPD `today`. The quantity may be 0 ...
// 999999 (InvalidArgument otherwise).
Result<Booked> BookRegisterSale(db::WorkArea& inv, const Sale& sale, const SaleDay& day,
                                Date today);

// A code of the register report that no item has: appends an item with PLU
// `code`, UNITPRICE and PRICE1 the price, YTD1 and YTDTOTAL the quantity,
// ONHAND its negative, YTDGROSS their product, LASTUPD the sale day and the
// week and month fields, everything else blank. With a figure too large,
// nothing is appended. The quantity may be 0 ... 999999.
Result<Booked> AddRegisterItem(db::WorkArea& inv, std::string_view code, const Sale& sale,
                               const SaleDay& day);

}  // namespace tillora::rules
