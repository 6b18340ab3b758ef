/*
 * Computes the field values that receipts, adjustments, transfers, returns and orders give to an
 * item. The functions that take an item read its current record and return absolute new values
 * instead of differences; nothing is stored here. A caller therefore has to write one result
 * before computing the next for the same item, or the second would start from old figures.
 * ReturnSale takes its slot from ReturnSlot, and ReceiveOrder takes its average cost from
 * Quotient, which turns a division by zero into 0.
 */
#include "rules/stock_movements.h"

#include <cmath>
#include <string>

#include "data/layouts.h"
#include "rules/quotient.h"

namespace tillora::rules {
namespace {

using db::Value;

// Compares rounded cents, so 4.996 and 5.00 count as the same amount.
bool SameMoney(double a, double b) {
  return std::llround(a * 100) == std::llround(b * 100);
}

double Number(const db::WorkArea& item, const std::string& field) {
  return item.Get(field).number();
}

std::string Slot(const char* name, int n) {
  return name + std::to_string(n);
}

}  // namespace

FieldWrites ReceiveIntoStock(const db::WorkArea& item, double received, Date day) {
  return {{"ONHAND", Value::Number(Number(item, "ONHAND") + received, 6)},
          {"LASTSHIP", Value::FromDate(day)}};
}

FieldWrites ReceiveShipment(const db::WorkArea& item, const ShipmentEntry& entry, Date today) {
  FieldWrites writes;
  // The cost is written only when it differs by cents, so an unchanged cost adds no write.
  if (!SameMoney(Number(item, "UNITCOST"), entry.wholesale_cost)) {
    writes.push_back({"UNITCOST", Value::Number(entry.wholesale_cost, 7, 2)});
  }
  double adjusted = entry.adjusted_cost;
  // An adjusted cost of 0 falls back to the wholesale cost: 4.00 wholesale with 0 adjusted puts
  // 4.00 into ADJCOST.
  if (SameMoney(adjusted, 0)) adjusted = entry.wholesale_cost;
  if (!SameMoney(Number(item, "ADJCOST"), adjusted)) {
    writes.push_back({"ADJCOST", Value::Number(adjusted, 7, 2)});
  }
  const double q = entry.quantity;
  double on_order = Number(item, "ONORDER") - q;
  writes.push_back({"ONHAND", Value::Number(Number(item, "ONHAND") + q, 6)});
  // Receiving more than was ordered leaves 0 on order: 10 ordered and 12 received gives 0, not -2.
  writes.push_back({"ONORDER", Value::Number(on_order > 0 ? on_order : 0, 6)});
  // RECVD takes this shipment's quantity alone and is not a running sum.
  writes.push_back({"RECVD", Value::Number(q, 6)});
  writes.push_back({"LASTSHIP", Value::FromDate(today)});
  writes.push_back({"LASTUPD", Value::FromDate(today)});
  if (entry.mark) writes.push_back({"PRTFLAG", Value::Logical(true)});
  return writes;
}

// `change` is signed: -3 takes 10 on hand down to 7.
FieldWrites AdjustOnHand(const db::WorkArea& item, double change, Date today) {
  return {{"LASTUPD", Value::FromDate(today)},
          {"ONHAND", Value::Number(Number(item, "ONHAND") + change, 6)}};
}

// The first list is for the source record and the second for the destination. Both are computed
// before either is written.
StockMove MoveStock(const db::WorkArea& source, const db::WorkArea& destination, double quantity,
                    Date today) {
  return {{{"ONHAND", Value::Number(Number(source, "ONHAND") - quantity, 6)},
           {"LASTUPD", Value::FromDate(today)}},
          {{"LASTUPD", Value::FromDate(today)},
           {"ONHAND", Value::Number(Number(destination, "ONHAND") + quantity, 6)}}};
}

// Prices come in slot order, and one that stands in two slots is listed twice.
std::vector<double> SoldPrices(const db::WorkArea& item) {
  std::vector<double> prices;
  for (int n = 1; n <= 4; ++n) {
    double price = Number(item, Slot("PRICE", n));
    if (!SameMoney(price, 0)) prices.push_back(price);
  }
  return prices;
}

FieldWrites RecordUnitPrice(double price) {
  return {{"UNITPRICE", Value::Number(price, 7, 2)}, {"PRICE1", Value::Number(price, 7, 2)}};
}

// Slot 4 needs no test, because it is the answer both for its own price and for a price found in
// no slot.
int ReturnSlot(const db::WorkArea& item, double price) {
  for (int n = 1; n <= 3; ++n) {
    if (SameMoney(Number(item, Slot("PRICE", n)), price)) return n;
  }
  return 4;
}

FieldWrites ReturnSale(const db::WorkArea& item, double quantity, double price, Date today) {
  const double q = quantity;
  FieldWrites writes = {{"LASTUPD", Value::FromDate(today)},
                        {"ONHAND", Value::Number(Number(item, "ONHAND") + q, 6)}};

  const int slot = ReturnSlot(item, price);
  double ytd[4], total = 0, gross = 0;
  for (int n = 1; n <= 4; ++n) {
    ytd[n - 1] = Number(item, Slot("YTD", n));
    // The slot's count stops at 0: returning 3 from a slot with 2 leaves 0, so YTDTOTAL drops by 2
    // while ONHAND rises by 3.
    if (n == slot) ytd[n - 1] = ytd[n - 1] < q ? 0 : ytd[n - 1] - q;
    // Total and gross are summed anew from the four slots, with the returned units already taken
    // off, so the stored totals are not read.
    total += ytd[n - 1];
    gross += Number(item, Slot("PRICE", n)) * ytd[n - 1];
  }
  writes.push_back({Slot("YTD", slot), Value::Number(ytd[slot - 1], 6)});
  writes.push_back({"YTDTOTAL", Value::Number(total, 7)});
  writes.push_back({"YTDGROSS", Value::Number(gross, 10, 2)});

  // Runs backwards to the latest week with sales, whatever `today` is: with sales in weeks 10 and
  // 12, the units come off week 12. If no week has sales, no week field is written.
  for (int week = data::kInvWeeks; week >= 1; --week) {
    const std::string& field = data::InvWeekField(week);
    double sold = Number(item, field);
    if (sold > 0) {
      writes.push_back({field, Value::Number(sold - q, 5)});
      break;
    }
  }
  // The month is searched for separately and need not be the one that the week above falls in.
  for (int month = 12; month >= 1; --month) {
    const std::string& field = data::InvMonthField(month);
    double sold = Number(item, field);
    if (sold > 0) {
      writes.push_back({field, Value::Number(sold - q, 6)});
      break;
    }
  }
  return writes;
}

FieldWrites PlaceOnOrder(const db::WorkArea& item, double pieces, Date today) {
  return {{"ONORDER", Value::Number(Number(item, "ONORDER") + pieces, 6)},
          {"ORDATE", Value::FromDate(today)}};
}

FieldWrites ReceiveOrder(const db::WorkArea& item, const OrderReceipt& receipt, Date today) {
  const double r = receipt.pieces;
  const double onhand = Number(item, "ONHAND");
  FieldWrites writes;
  if (receipt.add_costs) {
    const double unit = Number(item, "UNITCOST");
    double adjusted = Number(item, "ADJCOST");
    // The average starts from at least the unit cost, even if ADJCOST is lower or 0.
    if (adjusted < unit) adjusted = unit;
    // Negative stock has no weight in the average: at -5 on hand, only the received pieces count.
    const double held = onhand > 0 ? onhand : 0;
    // Weighs the new pieces, with their added cost, against those in stock. With UNITCOST 4.00,
    // 2.00 added per piece, 10 received and 10 held at 5.00, this is (60 + 50) / 20 = 5.50.
    const double average =
        Quotient((unit + receipt.cost_per_piece) * r + adjusted * held, r + held);
    // With nothing received or held the quotient is 0, and the adjusted cost is kept.
    writes.push_back({"ADJCOST", Value::Number(average > unit ? average : adjusted, 7, 2)});
  }
  const double on_order = Number(item, "ONORDER") - r;
  writes.push_back({"ONORDER", Value::Number(on_order > 0 ? on_order : 0, 6)});
  writes.push_back({"RECVD", Value::Number(r, 6)});
  writes.push_back({"LASTSHIP", Value::FromDate(today)});
  writes.push_back({"LASTUPD", Value::FromDate(today)});
  // Uses the true on-hand, not `held`, so -5 plus 10 received gives 5.
  writes.push_back({"ONHAND", Value::Number(onhand + r, 6)});
  if (receipt.mark) writes.push_back({"PRTFLAG", Value::Logical(true)});
  return writes;
}

}  // namespace tillora::rules
