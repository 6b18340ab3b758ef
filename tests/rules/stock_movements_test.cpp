// The stock movements outside a sale, each over one item record of a real
// inventory table: the writes a rule gives are made and the record read back.
#include "rules/stock_movements.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "data/mkdbf.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace tillora::rules {
namespace {

using db::Value;
using testing::FieldValues;
using testing::Num;

// Set on the clock and passed to the rules as the day of the movement, so a date field read back
// has one value to match.
const Date kToday = Date::FromYmd(2026, 12, 20);

// A test sets up an item with Item, asks a rule for its writes and hands them to Made, which
// stores them and reads the record back. The rules under test return their writes rather than
// making them, so a test can also look at the list of writes itself.
class StockMovementsTest : public ::testing::Test {
 protected:
  // A fresh inventory table "I<n>" holding one item with `fields`, open on it
  // in area n.
  db::WorkArea& Item(const FieldValues& fields, int n = 1) {
    // The name follows from n alone, so a later case in the same test makes the same table over
    // again, and the reference returned is to the same area as before.
    std::string table = "I" + std::to_string(n);
    db::WorkArea& area = ws_.area(n);
    // The area may still be open on this table from the case before, so it is closed before the
    // table is made anew.
    EXPECT_TRUE(area.Close().ok());
    // Without a workspace of its own, making the table for area 2 would close area 1, which the
    // move test still needs open as its source.
    db::Workspace maker(*fs_, clock_);  // MKDBF closes every table of its workspace
    EXPECT_TRUE(data::MKDBF(maker, "INV", table).ok());
    testing::AppendRecord(maker, table, fields);
    // Opened after the append, so the area finds the one record that the rules read and Made
    // writes.
    EXPECT_TRUE(area.Use(table).ok());
    return area;
  }

  // Makes the writes in the current record and returns it: field -> value.
  std::map<std::string, Value> Made(db::WorkArea& area, const FieldWrites& writes) {
    // A failed write is reported but does not stop the test; the comparisons that follow then run
    // on the record as it stands.
    Status s = data::PutFields(area, writes);
    EXPECT_TRUE(s.ok()) << s.ToString();
    std::map<std::string, Value> record;
    // Positions run from 1 up to and including FieldCount. Reading the whole record lets a test
    // check fields the rule did not write. The tests look values up with [], which adds a default
    // Value for a name the table lacks, so the lookup of a misspelt field does not itself fail.
    for (int pos = 1; pos <= area.FieldCount(); ++pos) record[area.FieldName(pos)] = area.Get(pos);
    return record;
  }

  // The order of the writes is kept, so a comparison fixes the order as well as the choice of
  // fields.
  static std::vector<std::string> Names(const FieldWrites& writes) {
    std::vector<std::string> names;
    for (const data::FieldWrite& w : writes) names.push_back(w.name);
    return names;
  }

  // The order of these members matters, as they are built from top to bottom: cd_ needs the path
  // of dir_, and ws_ needs both fs_ and clock_. They are destroyed in reverse, so the workspace
  // goes before the folder its tables lie in.
  testing::TempDir dir_;
  testing::ScopedChdir cd_{dir_.path()};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  VirtualClock clock_{kToday};
  db::Workspace ws_{*fs_, clock_};
};

// On order stops at zero: 20 received against 12 on order leaves 0, against 30 leaves 10. On hand
// has no such floor, so -4 and 3 received give -1.
TEST_F(StockMovementsTest, AShipmentAddsToOnHandTakesFromOnOrderAndDatesTheReceipt) {
  struct Case {
    const char* name;
    double onhand, onorder, received;
    double want_onhand, want_onorder;
  } cases[] = {
      {"more than on order", 5, 12, 20, 25, 0},
      {"less than on order", 5, 30, 20, 25, 10},
      {"exactly on order", 0, 20, 20, 20, 0},
      {"nothing on order", -4, 0, 3, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The costs on record equal the ones passed to ReceiveShipment below, which is why neither
    // cost appears in the expected writes.
    db::WorkArea& item = Item({{"ONHAND", Num(c.onhand)},
                               {"ONORDER", Num(c.onorder)},
                               {"UNITCOST", Num(2.5)},
                               {"ADJCOST", Num(2.75)}});
    // The values in braces are the wholesale cost, the adjusted cost, the pieces received and
    // whether to mark the item.
    FieldWrites writes = ReceiveShipment(item, {2.5, 2.75, c.received, false}, kToday);
    // Costs as on record are not written again, nor is the mark without marking.
    EXPECT_EQ(Names(writes),
              (std::vector<std::string>{"ONHAND", "ONORDER", "RECVD", "LASTSHIP", "LASTUPD"}));
    auto r = Made(item, writes);
    EXPECT_EQ(r["ONHAND"].number(), c.want_onhand);
    EXPECT_EQ(r["ONORDER"].number(), c.want_onorder);
    EXPECT_EQ(r["RECVD"].number(), c.received);
    EXPECT_EQ(r["LASTSHIP"].date(), kToday);
    EXPECT_EQ(r["LASTUPD"].date(), kToday);
  }
}

// The third case shows the order of the steps: 0 is typed and 0 is on record, yet 2.5 is stored.
// The typed 0 must be replaced by the wholesale cost before it is compared with the record, or the
// write would be left out as unchanged.
TEST_F(StockMovementsTest, AShipmentStoresTheTypedCostsAndAnAdjustedCostOfNoneIsTheWholesaleCost) {
  struct Case {
    const char* name;
    double unitcost, adjcost;  // on record
    double typed_wholesale, typed_adjusted;
    double want_unitcost, want_adjcost;
  } cases[] = {
      {"both changed", 2.5, 2.75, 3.1, 3.4, 3.1, 3.4},
      {"adjusted typed as 0", 2.5, 2.75, 3.1, 0, 3.1, 3.1},
      {"adjusted 0 on record and kept", 2.5, 0, 2.5, 0, 2.5, 2.5},
      {"wholesale 0 and adjusted 0", 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::WorkArea& item = Item({{"UNITCOST", Num(c.unitcost)}, {"ADJCOST", Num(c.adjcost)}});
    auto r = Made(item, ReceiveShipment(item, {c.typed_wholesale, c.typed_adjusted, 1}, kToday));
    EXPECT_EQ(r["UNITCOST"].number(), c.want_unitcost);
    EXPECT_EQ(r["ADJCOST"].number(), c.want_adjcost);
  }
}

// The four combinations amount to an "or": a mark set earlier survives a shipment that does not
// ask for one, since PRTFLAG is then not written.
TEST_F(StockMovementsTest, AShipmentMarksTheItemWhenAskedAndOtherwiseLeavesTheMark) {
  for (bool marked_before : {false, true}) {
    for (bool mark : {false, true}) {
      db::WorkArea& item = Item({{"PRTFLAG", Value::Logical(marked_before)}});
      auto r = Made(item, ReceiveShipment(item, {0, 0, 1, mark}, kToday));
      EXPECT_EQ(r["PRTFLAG"].logical(), marked_before || mark) << marked_before << mark;
    }
  }
}

// The change is signed and the result has no floor: 25 with -30 gives -5. The expected names also
// show that ONORDER and RECVD stay out of an adjustment.
TEST_F(StockMovementsTest, AnAdjustmentAddsOrSubtractsAndMayLeaveOnHandBelowZero) {
  struct Case {
    double onhand, change, want;
  } cases[] = {{25, 10, 35}, {25, -30, -5}, {25, -25, 0}, {-5, 2, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    db::WorkArea& item = Item({{"ONHAND", Num(c.onhand)}, {"ONORDER", Num(7)}, {"RECVD", Num(3)}});
    FieldWrites writes = AdjustOnHand(item, c.change, kToday);
    EXPECT_EQ(Names(writes), (std::vector<std::string>{"LASTUPD", "ONHAND"}));
    auto r = Made(item, writes);
    EXPECT_EQ(r["ONHAND"].number(), c.want);
    EXPECT_EQ(r["LASTUPD"].date(), kToday);
  }
}

TEST_F(StockMovementsTest, AMoveTakesFromOneLocationWhatItGivesTheOther) {
  struct Case {
    const char* name;
    double quantity, want_source, want_destination;
  } cases[] = {
      {"part", 5, 15, 7},
      {"the whole on hand", 20, 0, 22},
      {"a negative quantity moves the other way", -3, 23, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::WorkArea& source = Item({{"ONHAND", Num(20)}}, 1);
    db::WorkArea& destination = Item({{"ONHAND", Num(2)}}, 2);
    // Both sets of writes are worked out before either is made. Moving -3 gives the source 20 + 3
    // = 23 and the destination 2 - 3 = -1, so the total of 22 is kept.
    StockMove move = MoveStock(source, destination, c.quantity, kToday);
    auto s = Made(source, move.source);
    auto d = Made(destination, move.destination);
    EXPECT_EQ(s["ONHAND"].number(), c.want_source);
    EXPECT_EQ(d["ONHAND"].number(), c.want_destination);
    EXPECT_EQ(s["LASTUPD"].date(), kToday);
    EXPECT_EQ(d["LASTUPD"].date(), kToday);
  }
}

// SoldPrices skips the zero in PRICE2 but keeps 4.99 twice, in slot order. ReturnSlot counts from
// 1: 4.99 gives slot 1 although slot 4 holds it too, 6.00 is in no slot and falls to 4, and 0
// matches the empty slot 2.
TEST_F(StockMovementsTest, TheSoldPricesAreTheSlotsThatHoldAPriceAndAReturnComesOffTheFirstMatch) {
  db::WorkArea& item = Item(
      {{"PRICE1", Num(4.99)}, {"PRICE2", Num(0)}, {"PRICE3", Num(5.49)}, {"PRICE4", Num(4.99)}});
  EXPECT_EQ(SoldPrices(item), (std::vector<double>{4.99, 5.49, 4.99}));
  struct Case {
    double price;
    int slot;
  } cases[] = {{4.99, 1}, {5.49, 3}, {6.00, 4}, {0, 2}};
  for (const Case& c : cases) EXPECT_EQ(ReturnSlot(item, c.price), c.slot) << c.price;
  // This call remakes the table in area 1, the one item refers to, so it has to come after the
  // checks on the four prices.
  EXPECT_TRUE(SoldPrices(Item({})).empty());
}

// The slot quantity stops at zero while the week and month may go negative: 3 back of 2 sold
// leaves YTD1 at 0 but WK9 and MARACT at -1. YTDTOTAL and YTDGROSS are worked out again from the
// slots, not reduced: the second price leaves 4 at 4.99 and 1 at 5.49, so 19.96 + 5.49 = 25.45.
// With no sales in a week or month, those fields stay at 0.
TEST_F(StockMovementsTest, AReturnReversesTheSaleInItsSlotTheLatestWeekAndTheLatestMonth) {
  struct Case {
    const char* name;
    FieldValues item;
    double quantity, price;
    std::map<std::string, double> want;
  } cases[] = {
      {"3 back of 2 sold at 4.99",
       {{"ONHAND", Num(10)},
        {"PRICE1", Num(4.99)},
        {"YTD1", Num(2)},
        {"YTDTOTAL", Num(2)},
        {"YTDGROSS", Num(9.98)},
        {"WK9", Num(2)},
        {"MARACT", Num(2)}},
       3,
       4.99,
       {{"ONHAND", 13},
        {"YTD1", 0},
        {"YTDTOTAL", 0},
        {"YTDGROSS", 0},
        {"WK9", -1},
        {"MARACT", -1}}},
      {"sales in weeks 5 and 9 only: week 9",
       {{"PRICE1", Num(2)}, {"YTD1", Num(8)}, {"WK5", Num(3)}, {"WK9", Num(5)}, {"FEBACT", Num(8)}},
       1,
       2,
       {{"WK5", 3}, {"WK9", 4}, {"FEBACT", 7}, {"YTD1", 7}, {"YTDTOTAL", 7}, {"YTDGROSS", 14}}},
      {"the second price",
       {{"PRICE1", Num(4.99)},
        {"YTD1", Num(4)},
        {"PRICE2", Num(5.49)},
        {"YTD2", Num(3)},
        {"DECACT", Num(7)},
        {"WK52", Num(7)}},
       2,
       5.49,
       {{"YTD1", 4}, {"YTD2", 1}, {"YTDTOTAL", 5}, {"YTDGROSS", 25.45}, {"WK52", 5}}},
      {"a price in no slot comes off slot 4, not below 0",
       {{"PRICE1", Num(4.99)},
        {"YTD1", Num(4)},
        {"PRICE4", Num(6)},
        {"YTD4", Num(1)},
        {"JANACT", Num(5)}},
       2,
       3.5,
       {{"YTD1", 4}, {"YTD4", 0}, {"YTDTOTAL", 4}, {"YTDGROSS", 19.96}, {"JANACT", 3}}},
      {"no week or month with sales",
       {{"ONHAND", Num(-2)}, {"UNITPRICE", Num(3)}},
       2,
       3,
       {{"ONHAND", 0}, {"YTD4", 0}, {"WK1", 0}, {"WK53", 0}, {"JANACT", 0}, {"DECACT", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::WorkArea& item = Item(c.item);
    auto r = Made(item, ReturnSale(item, c.quantity, c.price, kToday));
    EXPECT_EQ(r["LASTUPD"].date(), kToday);
    // The gross is a sum of products such as 4 times 4.99, so the comparison allows for rounding
    // in the last digits. Fields not named in want go unchecked.
    for (const auto& [field, value] : c.want) EXPECT_DOUBLE_EQ(r[field].number(), value) << field;
  }
}

// RecordUnitPrice needs no item, as its writes depend on the price alone. Once they are made,
// PRICE1 holds 7.25, where a return at that price can find it.
TEST_F(StockMovementsTest, AUnitPriceGivenForAReturnIsThePriceAndTheFirstSlot) {
  db::WorkArea& item = Item({});
  auto r = Made(item, RecordUnitPrice(7.25));
  EXPECT_EQ(r["UNITPRICE"].number(), 7.25);
  EXPECT_EQ(r["PRICE1"].number(), 7.25);
  EXPECT_EQ(SoldPrices(item), std::vector<double>{7.25});
}

TEST_F(StockMovementsTest, AnOrderPlacedGoesOnOrderAndDatesTheOrder) {
  db::WorkArea& item = Item({{"ONORDER", Num(5)}});
  auto r = Made(item, PlaceOnOrder(item, 12, kToday));
  EXPECT_EQ(r["ONORDER"].number(), 17);
  EXPECT_EQ(r["ORDATE"].date(), kToday);
}

// With costs added, an adjusted cost below the unit cost is first raised to it and then averaged
// by pieces with the landed cost, unit cost plus share. In the first case (10 x 2.00 + 10 x 2.50)
// / 20 = 2.25. Zero or negative stock has no part in the average. Without added costs ADJCOST
// stays as it was, even at 1 under a unit cost of 2. On order again stops at zero.
TEST_F(StockMovementsTest, AnOrderReceivedAveragesTheLandedCostWithTheStockHeld) {
  struct Case {
    const char* name;
    double onhand, onorder, unitcost, adjcost;  // on record
    double pieces, share;
    bool add_costs;
    double want_adjcost, want_onhand, want_onorder;
  } cases[] = {
      // 10 held at 2.00, 10 in at 2.00 + 0.50: 2.25.
      {"costs over stock held", 10, 5, 2, 2, 10, 0.5, true, 2.25, 20, 0},
      // On hand -9: nothing held to average with, so the landed cost.
      {"stock sold before it came", -9, 0, 2, 2, 10, 0.5, true, 2.5, 1, 0},
      // No costs spread: the adjusted cost below the unit cost is raised,
      // the average of 2.00 and 1.00 held is not above the unit cost.
      {"no costs to spread", 10, 20, 2, 1, 10, 0, true, 2, 20, 10},
      // The average above the unit cost stands: 10 held at 3.00.
      {"adjusted above unit", 10, 8, 2, 3, 10, 0, true, 2.5, 20, 0},
      // Nothing held and nothing received on top: the raised cost.
      {"none held", 0, 0, 2, 0, 5, 0, true, 2, 5, 0},
      {"costs not added", 10, 8, 2, 1, 10, 0, false, 1, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::WorkArea& item = Item({{"ONHAND", Num(c.onhand)},
                               {"ONORDER", Num(c.onorder)},
                               {"UNITCOST", Num(c.unitcost)},
                               {"ADJCOST", Num(c.adjcost)}});
    // The values in braces are the pieces, whether costs are added, the share of the costs for one
    // piece and the mark.
    auto r = Made(item, ReceiveOrder(item, {c.pieces, c.add_costs, c.share, false}, kToday));
    EXPECT_EQ(r["ADJCOST"].number(), c.want_adjcost);
    EXPECT_EQ(r["ONHAND"].number(), c.want_onhand);
    EXPECT_EQ(r["ONORDER"].number(), c.want_onorder);
    EXPECT_EQ(r["RECVD"].number(), c.pieces);
    EXPECT_EQ(r["LASTSHIP"].date(), kToday);
    EXPECT_EQ(r["LASTUPD"].date(), kToday);
    EXPECT_FALSE(r["PRTFLAG"].logical());
  }
  // The cases above pass no mark and expect none; a blank item shows the mark being set.
  db::WorkArea& item = Item({});
  EXPECT_TRUE(Made(item, ReceiveOrder(item, {1, false, 0, true}, kToday))["PRTFLAG"].logical());
}

}  // namespace
}  // namespace tillora::rules
