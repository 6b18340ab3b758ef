// The ways stock comes in, goes out or moves outside a sale: a shipment
// received, an adjustment of the quantity on hand, stock moved from one
// location to another, an item a customer brings back, and a stock order
// placed with a supplier and received from him.
//
// Each rule reads the item's current record and gives the new values of the
// fields that change, as absolute values in the order they are written, for
// data::ChangeJournal to make; none of them writes. Money is compared to the
// cent.
#pragma once

#include <vector>

#include "data/engine/work_area.h"
#include "data/put_fields.h"
#include "platform/date.h"

namespace tillora::rules {

using FieldWrites = std::vector<data::FieldWrite>;

// ---- Stock received in the item grid's QTY RECVD column
// ONHAND := ONHAND + received; LASTSHIP := day (the grid changes neither the
// on-order quantity nor LASTUPD).
FieldWrites ReceiveIntoStock(const db::WorkArea& item, double received, Date day);

// ---- Shipments received
struct ShipmentEntry {
  double wholesale_cost = 0;  // the costs as typed
  double adjusted_cost = 0;
  double quantity = 0;  // received
  bool mark = false;    // mark the item for label printing
};

// Receives a shipment into the item: UNITCOST := the wholesale cost and
// ADJCOST := the adjusted cost where they differ from the record's; then, as
// an adjusted cost of 0 means none, ADJCOST := the wholesale cost when it
// would be 0; ONHAND := ONHAND + q; ONORDER := ONORDER - q, or 0 when that is
// not above 0; RECVD := q; LASTSHIP and LASTUPD := today; PRTFLAG := true when
// the entry marks it.
// REQUIRES: entry.quantity > 0.
FieldWrites ReceiveShipment(const db::WorkArea& item, const ShipmentEntry& entry, Date today);

// ---- On-hand adjustments
// ONHAND := ONHAND + change (it may become negative); LASTUPD := today.
FieldWrites AdjustOnHand(const db::WorkArea& item, double change, Date today);

// ---- Transfers between locations
struct StockMove {
  FieldWrites source;       // ONHAND := ONHAND - quantity, LASTUPD := today
  FieldWrites destination;  // LASTUPD := today, ONHAND := ONHAND + quantity
};
// Moves `quantity` of an item from one location's record to another's (a
// negative quantity moves it the other way).
StockMove MoveStock(const db::WorkArea& source, const db::WorkArea& destination, double quantity,
                    Date today);

// ---- Customer returns
// The prices the item was sold at this year: those of PRICE1 ... PRICE4 that
// are not 0, in slot order.
std::vector<double> SoldPrices(const db::WorkArea& item);

// A price given to an item that has none on record: UNITPRICE and PRICE1.
FieldWrites RecordUnitPrice(double price);

// The year-to-date slot (1 ... 4) a return at `price` comes off: the first of
// slots 1, 2 and 3 whose price it is, otherwise slot 4.
int ReturnSlot(const db::WorkArea& item, double price);

// Takes back `quantity` sold at `price`, reversing the sale as far as the
// record shows it: ONHAND := ONHAND + q and LASTUPD := today; the year-to-date
// quantity of ReturnSlot less q, or 0 when it holds less than q; YTDTOTAL and
// YTDGROSS (PRICE1 x YTD1 + ... + PRICE4 x YTD4) again; and the latest week
// with sales (the first of WK53 down to WK1 above 0) and the latest month with
// sales (DECACT down to JANACT) each less q, which may leave them below 0.
// A year without a week (or month) above 0 keeps its weeks (or months).
// REQUIRES: quantity > 0.
FieldWrites ReturnSale(const db::WorkArea& item, double quantity, double price, Date today);

// ---- Stock orders
// An order placed for `pieces` of the item: ONORDER := ONORDER + pieces;
// ORDATE := today.
FieldWrites PlaceOnOrder(const db::WorkArea& item, double pieces, Date today);

// The goods of an order line as they arrive.
struct OrderReceipt {
  double pieces = 0;          // received
  bool add_costs = false;     // extra costs (freight, duty) are spread over the pieces
  double cost_per_piece = 0;  // the share of those costs each piece carries
  bool mark = false;          // mark the item for label printing
};

// Receives `receipt` into the item. With costs added, the adjusted cost is
// first raised to the unit cost when below it, then becomes the average of
// the stock already held at that adjusted cost and the new pieces at the unit
// cost plus their share of the costs, when that average is above the unit
// cost: N := ((UNITCOST + share) x pieces + ADJCOST x held) / (pieces +
// held), and 0 when that divides by 0. The stock held is ONHAND before the
// receipt but never less than 0: stock sold before it was received (a
// negative on-hand figure) carries no cost to average with. Then ONORDER :=
// ONORDER - pieces, or 0 when that is not above 0; RECVD := pieces; LASTSHIP
// and LASTUPD := today; ONHAND := ONHAND + pieces; PRTFLAG := true when the
// receipt marks it.
// REQUIRES: receipt.pieces > 0.
FieldWrites ReceiveOrder(const db::WorkArea& item, const OrderReceipt& receipt, Date today);

}  // namespace tillora::rules
