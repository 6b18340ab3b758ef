// Booking a sale into an item record: the price slots, the year's totals, the
// on-hand quantity and the week and month fields, for keyboard sales and for
// the register import.
#include "rules/book_sale.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/put_fields.h"
#include "platform/file_system.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace tillora::rules {
namespace {

using db::Value;
using testing::FieldValues;
using testing::Num;
using testing::Text;

// Puts known figures into an item record, books sales into it and compares the fields with figures
// worked out beforehand. BookSale and BookRegisterSale work on the record inv_ stands on, ITEMSOLD
// looks the record up by code first, AddRegisterItem appends one, and SaleWritesFor only plans the
// fields for PutFields to store. Items has to run before them, since it makes and opens the table,
// and a SaleDay supplies the week and month. A quantity out of range comes back as an error, a
// figure too large for its field as an ok result that names the field.
Date Ymd(int y, int m, int d) {
  return Date::FromYmd(y, m, d);
}

// The price slots and year-to-date figures of one item.
struct Slots {
  // Index 0 is PRICE1 and YTD1. Slots left out of the braces are 0, which in both fields makes the
  // slot free.
  std::array<double, 4> price{};
  std::array<double, 4> ytd{};
  double ytdtotal = 0;
};

// An inventory in a fresh folder holding the items given, open in area 1 with
// an index on PLU.
class BookSaleTest : public ::testing::Test {
 protected:
  void Items(const std::vector<FieldValues>& items) {
    // Closing comes first because MKDBF makes the same table anew on each call; on the first call
    // nothing is open and closing must still succeed. The index is built after the records are in,
    // so that it lists all of them.
    ASSERT_TRUE(inv_.Close().ok());
    ASSERT_TRUE(data::MKDBF(ws_, "INV", "SL1INV").ok());
    for (const FieldValues& item : items) testing::AppendRecord(ws_, "SL1INV", item);
    ASSERT_TRUE(inv_.Use("SL1INV").ok());
    ASSERT_TRUE(inv_.Index("SL1ALPHA", "PLU").ok());
  }
  // One item coded "101" with these slots.
  void ItemWith(const Slots& s, FieldValues more = {}) {
    FieldValues item = {{"PLU", Text("101")}, {"YTDTOTAL", Num(s.ytdtotal)}};
    for (int n = 0; n < 4; ++n) {
      item.push_back({"PRICE" + std::to_string(n + 1), Num(s.price[n])});
      item.push_back({"YTD" + std::to_string(n + 1), Num(s.ytd[n])});
    }
    item.insert(item.end(), more.begin(), more.end());
    Items({item});
  }
  Slots Read() const {
    Slots s;
    for (int n = 0; n < 4; ++n) {
      s.price[n] = inv_.Get("PRICE" + std::to_string(n + 1)).number();
      s.ytd[n] = inv_.Get("YTD" + std::to_string(n + 1)).number();
    }
    s.ytdtotal = inv_.Get("YTDTOTAL").number();
    return s;
  }
  double Field(const std::string& name) const { return inv_.Get(name).number(); }
  std::string Record() const {
    std::string all;
    for (int pos = 1; pos <= inv_.FieldCount(); ++pos) {
      // Text, number and date are all taken from each value, so a change in a field of these types
      // shows whatever the type.
      Value v = inv_.Get(pos);
      all += v.text() + std::to_string(v.number()) + v.date().ToDtos() + "|";
    }
    return all;
  }

  testing::TempDir dir_;
  testing::ScopedChdir cd_{dir_.path()};
  VirtualClock clock_{Ymd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  db::Workspace ws_{*fs_, clock_};
  db::WorkArea& inv_ = ws_.Select(1);
  // Monday 14 December 2026: week 51 of 2026.
  SaleDay day_ = SaleDayOf(Ymd(2026, 12, 14), FirstSalesWeek(2026));
};

struct SlotCase {
  const char* name;
  Slots before;
  double price;
  int quantity;
  Slots after;
  // Expected YTDGROSS, the sum of price times YTD over the four slots after the sale.
  double gross;
};

void ExpectSlots(const Slots& got, const SlotCase& c) {
  for (int n = 0; n < 4; ++n) {
    EXPECT_DOUBLE_EQ(got.price[n], c.after.price[n]) << "PRICE" << n + 1;
    EXPECT_DOUBLE_EQ(got.ytd[n], c.after.ytd[n]) << "YTD" << n + 1;
  }
  EXPECT_DOUBLE_EQ(got.ytdtotal, c.after.ytdtotal);
}

TEST_F(BookSaleTest, KeyboardSalesFindOrTakeAPriceSlot) {
  // A price already held is looked for before a free slot is taken. With all four in use PRICE4 is
  // overwritten and its old sales are revalued: 1 + 2 + 3 + 5 * 3 = 21, not 14 + 5 = 19. A slot
  // with sales is in use even at price 0, so the next price goes to PRICE2, and 1.2500001 counts
  // as 1.25.
  const SlotCase cases[] = {
      {"the first sale takes PRICE1", {}, 2.5, 3, {{2.5}, {3}, 3}, 7.5},
      {"the same price adds to its slot", {{2.5}, {3}, 3}, 2.5, 2, {{2.5}, {5}, 5}, 12.5},
      {"a second price takes PRICE2", {{2.5}, {3}, 3}, 3, 1, {{2.5, 3}, {3, 1}, 4}, 10.5},
      {"a price held further on adds there", {{1, 2}, {1, 1}, 2}, 2, 1, {{1, 2}, {1, 2}, 3}, 5},
      {"a fourth price takes PRICE4",
       {{1, 2, 3}, {1, 1, 1}, 3},
       4,
       2,
       {{1, 2, 3, 4}, {1, 1, 1, 2}, 5},
       14},
      {"a fifth price replaces PRICE4, which values all of YTD4",
       {{1, 2, 3, 4}, {1, 1, 1, 2}, 5},
       5,
       1,
       {{1, 2, 3, 5}, {1, 1, 1, 3}, 6},
       21},
      {"price 0 takes the first free slot", {}, 0, 2, {{0}, {2}, 2}, 0},
      {"a slot holding sales at price 0 stays in use", {{0}, {2}, 2}, 2, 1, {{0, 2}, {2, 1}, 3}, 2},
      {"prices compare in cents", {{1.25}, {1}, 1}, 1.2500001, 1, {{1.25}, {2}, 2}, 2.5},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemWith(c.before);
    Result<Booked> booked = BookSale(inv_, {c.quantity, c.price}, day_);
    ASSERT_TRUE(booked.ok()) << booked.status().ToString();
    EXPECT_TRUE(booked->booked());
    ExpectSlots(Read(), c);
    EXPECT_DOUBLE_EQ(Field("YTDGROSS"), c.gross);
  }
}

TEST_F(BookSaleTest, TheRegisterImportNeverReplacesAPriceAndRecountsTheTotal) {
  // A fifth price finds no slot, so its 2 units at 5 are missing from YTDTOTAL and YTDGROSS: the
  // latter is still 1 + 2 + 3 + 4 = 10. In the last case the stored total 40 is replaced by the
  // recounted 1 + 1 = 2 rather than raised to 41.
  const SlotCase cases[] = {
      {"a fifth price changes no slot and no YTD",
       {{1, 2, 3, 4}, {1, 1, 1, 1}, 4},
       5,
       2,
       {{1, 2, 3, 4}, {1, 1, 1, 1}, 4},
       10},
      {"a price already held takes no second slot",
       {{1, 2}, {1, 1}, 2},
       1,
       1,
       {{1, 2}, {2, 1}, 3},
       4},
      {"a new price takes the first free slot", {{1}, {1}, 1}, 3, 2, {{1, 3}, {1, 2}, 3}, 7},
      {"YTDTOTAL is the sum of the YTD fields", {{1}, {1}, 40}, 1, 1, {{1}, {2}, 2}, 2},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemWith(c.before, {{"ONHAND", Num(10)}, {data::InvWeekField(51), Num(4)}});
    Result<Booked> booked = BookRegisterSale(inv_, {c.quantity, c.price}, day_, Ymd(2026, 12, 20));
    ASSERT_TRUE(booked.ok()) << booked.status().ToString();
    ExpectSlots(Read(), c);
    EXPECT_DOUBLE_EQ(Field("YTDGROSS"), c.gross);
    // On hand, week and month change whichever slot counted the sale.
    EXPECT_DOUBLE_EQ(Field("ONHAND"), 10 - c.quantity);
    EXPECT_DOUBLE_EQ(Field("WK51"), 4 + c.quantity);
    EXPECT_DOUBLE_EQ(Field("DECACT"), c.quantity);
    EXPECT_EQ(inv_.Get("LASTUPD").date(), Ymd(2026, 12, 20));  // today, not the sale day
  }
}

TEST_F(BookSaleTest, TheSaleCountsInTheWeekAndMonthOfItsDay) {
  // Weeks are counted from the first week of the system year, which for 2026 starts on Monday 29
  // December 2025. 15 March is 76 days later, ten full weeks and 6 days, hence week 11. 2 January
  // 2027 is 369 days later, hence week 53, and its month is December although the date stays in
  // January. A sale before the first week is moved to that Monday, and LASTUPD shows the moved
  // date.
  struct Case {
    const char* name;
    int year;  // of the system date
    Date sale;
    Date booked_on;
    int week;
    const char* month;
  } cases[] = {
      {"a Sunday is in the week of the Monday before", 2026, Ymd(2026, 3, 15), Ymd(2026, 3, 15), 11,
       "MARACT"},
      {"December days of the first week", 2026, Ymd(2025, 12, 30), Ymd(2025, 12, 30), 1, "DECACT"},
      {"31 December of a leap year begun on a Sunday", 2012, Ymd(2012, 12, 31), Ymd(2012, 12, 31),
       53, "DECACT"},
      {"a day before the first week is its Monday", 2026, Ymd(2025, 12, 20), Ymd(2025, 12, 29), 1,
       "DECACT"},
      {"a January day of week 53", 2026, Ymd(2027, 1, 2), Ymd(2027, 1, 2), 53, "DECACT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemWith({}, {{"ONHAND", Num(1)}});
    SaleDay day = SaleDayOf(c.sale, FirstSalesWeek(c.year));
    EXPECT_EQ(day.date, c.booked_on);
    ASSERT_TRUE(BookSale(inv_, {3, 1.5}, day).ok());
    for (int n = 1; n <= data::kInvWeeks; ++n) {
      EXPECT_DOUBLE_EQ(Field(data::InvWeekField(n)), n == c.week ? 3 : 0) << "WK" << n;
    }
    for (int m = 1; m <= 12; ++m) {
      const std::string& field = data::InvMonthField(m);
      EXPECT_DOUBLE_EQ(Field(field), field == c.month ? 3 : 0) << field;
    }
    EXPECT_DOUBLE_EQ(Field("ONHAND"), -2);  // below zero is booked
    EXPECT_EQ(inv_.Get("LASTUPD").date(), c.booked_on);
  }
}

TEST_F(BookSaleTest, AQuantityOutOfRangeBooksNothing) {
  ItemWith({{2}, {1}, 1});
  const std::string before = Record();
  for (int quantity : {0, -1, 1000000}) {
    SCOPED_TRACE(quantity);
    EXPECT_FALSE(BookSale(inv_, {quantity, 2}, day_).ok());
    // The import accepts 0, so for it 0 is replaced by -1.
    EXPECT_FALSE(BookRegisterSale(inv_, {quantity == 0 ? -1 : quantity, 2}, day_, day_.date).ok());
    EXPECT_EQ(Record(), before);
  }
  EXPECT_TRUE(BookRegisterSale(inv_, {0, 2}, day_, day_.date).ok());  // the import may book 0
}

TEST_F(BookSaleTest, AFigureTooLargeForItsFieldBooksNothing) {
  // WK51 would go to 99999 + 1 and ONHAND to -99999 - 1. YTDGROSS needs no stored value to start
  // from, as it is worked out from the slots: 9999.99 * (1000 + 1) = 10009989.99.
  struct Case {
    const char* field;
    FieldValues item;
    Sale sale;
    double wanted;
  } cases[] = {
      {"WK51", {{"WK51", Num(99999)}}, {1, 2}, 100000},
      {"ONHAND", {{"ONHAND", Num(-99999)}}, {1, 2}, -100000},
      {"YTDGROSS", {{"PRICE1", Num(9999.99)}, {"YTD1", Num(1000)}}, {1, 9999.99}, 10009989.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    FieldValues item = {{"PLU", Text("101")}};
    item.insert(item.end(), c.item.begin(), c.item.end());
    Items({item});
    const std::string before = Record();
    Result<Booked> booked = BookSale(inv_, c.sale, day_);
    ASSERT_TRUE(booked.ok()) << booked.status().ToString();
    EXPECT_FALSE(booked->booked());
    EXPECT_EQ(booked->too_large, c.field);
    EXPECT_DOUBLE_EQ(booked->wanted, c.wanted);
    // The whole record is compared because the fields that would have fitted must stay unwritten
    // too.
    EXPECT_EQ(Record(), before);
  }
}

// The import stores a new on-hand only above -99999.
TEST_F(BookSaleTest, TheRegisterImportKeepsAnOnHandOutOfRangeAndBooksTheRest) {
  // -99990 - 8 = -99998 is stored; -99990 - 9 = -99999 is not, and the record keeps -99990.
  struct Case {
    int quantity;
    bool kept;
    double onhand;
  } cases[] = {{8, false, -99998}, {9, true, -99990}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    ItemWith({}, {{"ONHAND", Num(-99990)}});
    Result<Booked> booked = BookRegisterSale(inv_, {c.quantity, 1}, day_, day_.date);
    ASSERT_TRUE(booked.ok());
    EXPECT_EQ(booked->onhand_kept, c.kept);
    // The result gives the on-hand the record holds, not the figure refused.
    EXPECT_DOUBLE_EQ(booked->onhand, c.onhand);
    EXPECT_DOUBLE_EQ(Field("ONHAND"), c.onhand);
    EXPECT_DOUBLE_EQ(Field("YTD1"), c.quantity);
    EXPECT_DOUBLE_EQ(Field("WK51"), c.quantity);
  }
}

TEST_F(BookSaleTest, ItemSoldBooksOnlyTheItemWithExactlyThatCode) {
  // 10 is the beginning of 101, so a search by beginning alone could book the wrong item.
  Items({{{"PLU", Text("10")}, {"ONHAND", Num(5)}}, {{"PLU", Text("101")}, {"ONHAND", Num(5)}}});
  struct Case {
    const char* code;
    bool found;
    double onhand_10, onhand_101;
  } cases[] = {
      {"101", true, 5, 3}, {"10", true, 3, 3}, {"1", false, 3, 3}, {"10123456789", false, 3, 3}};
  // The cases share one table: the sale of 2 under 101 leaves 3 on hand, which the later rows
  // expect again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Result<std::optional<Booked>> sold = ITEMSOLD(inv_, c.code, {2, 1}, day_);
    ASSERT_TRUE(sold.ok()) << sold.status().ToString();
    EXPECT_EQ(sold->has_value(), c.found);
    ASSERT_TRUE(inv_.GoTo(1).ok());
    EXPECT_DOUBLE_EQ(Field("ONHAND"), c.onhand_10);
    ASSERT_TRUE(inv_.GoTo(2).ok());
    EXPECT_DOUBLE_EQ(Field("ONHAND"), c.onhand_101);
  }
}

// The writes of several sales of one item, each planned over the writes of
// the ones before and made at the end, come to what booking them one by one
// gives; planning writes nothing.
TEST_F(BookSaleTest, SalesPlannedOverEarlierWritesAddUpAsBookingsOneByOne) {
  const FieldValues item = {{"PLU", Text("101")}, {"ONHAND", Num(10)},  {"PRICE1", Num(1.5)},
                            {"YTD1", Num(4)},     {"YTDTOTAL", Num(4)}, {"WK51", Num(1)}};
  // Later sales depend on earlier ones: the second takes PRICE2, the third must find 1.5 in PRICE1
  // again, and the fourth, at price 0, must see PRICE2 taken and use the third slot.
  const std::vector<Sale> sales = {{2, 1.5}, {3, 2.25}, {1, 1.5}, {5, 0}};
  Items({item});
  for (const Sale& sale : sales) ASSERT_TRUE(BookSale(inv_, sale, day_).ok());
  const std::string booked_one_by_one = Record();

  Items({item});
  const std::string before = Record();
  std::vector<data::FieldWrite> earlier;
  for (const Sale& sale : sales) {
    Result<SaleWrites> writes = SaleWritesFor(inv_, sale, day_, earlier);
    ASSERT_TRUE(writes.ok()) << writes.status().ToString();
    ASSERT_TRUE(writes->booked.booked());
    // Sales write the same fields again, ONHAND for one, so the order is kept and the last write
    // of a field has to be the one that stands.
    earlier.insert(earlier.end(), writes->fields.begin(), writes->fields.end());
  }
  EXPECT_EQ(Record(), before);
  ASSERT_TRUE(data::PutFields(inv_, earlier).ok());
  EXPECT_EQ(Record(), booked_one_by_one);
  // 10 - (2 + 3 + 1 + 5) = -1; YTD1 is 4 + 2 + 1 and WK51 is 1 + 11.
  EXPECT_DOUBLE_EQ(Field("ONHAND"), -1);
  EXPECT_DOUBLE_EQ(Field("YTD1"), 7);
  EXPECT_DOUBLE_EQ(Field("PRICE2"), 2.25);
  EXPECT_DOUBLE_EQ(Field("YTD3"), 5);
  EXPECT_DOUBLE_EQ(Field("WK51"), 12);
}

TEST_F(BookSaleTest, APlannedSaleTooLargeForItsFieldHasNoWrites) {
  Items({{{"PLU", Text("101")}, {"WK51", Num(99999)}}});
  Result<SaleWrites> writes = SaleWritesFor(inv_, {1, 1}, day_);
  ASSERT_TRUE(writes.ok());
  EXPECT_EQ(writes->booked.too_large, "WK51");
  EXPECT_TRUE(writes->fields.empty());
  EXPECT_FALSE(SaleWritesFor(inv_, {0, 1}, day_).ok());
}

TEST_F(BookSaleTest, AnUnknownRegisterCodeBecomesANewItem) {
  Items({{{"PLU", Text("7")}}});
  SaleDay day = SaleDayOf(Ymd(2026, 3, 15), FirstSalesWeek(2026));
  Result<Booked> added = AddRegisterItem(inv_, "4711", {13, 1.5}, day);
  ASSERT_TRUE(added.ok()) << added.status().ToString();
  EXPECT_TRUE(added->booked());
  ASSERT_EQ(inv_.RecCount(), 2u);
  // The table is left standing on the new record, which the Get and Field calls below read.
  EXPECT_EQ(inv_.RecNo(), 2u);
  EXPECT_EQ(inv_.Get("PLU").text(), "4711      ");
  EXPECT_EQ(inv_.Get("PROD").text(), std::string(30, ' '));
  // A new item starts from 0, so 13 sold leave -13 on hand, and the gross is 13 * 1.5 = 19.5. The
  // register's price becomes UNITPRICE and PRICE1, while UNITCOST stays 0.
  for (auto [field, value] : std::vector<std::pair<std::string, double>>{{"UNITPRICE", 1.5},
                                                                         {"PRICE1", 1.5},
                                                                         {"YTD1", 13},
                                                                         {"YTDTOTAL", 13},
                                                                         {"YTDGROSS", 19.5},
                                                                         {"ONHAND", -13},
                                                                         {"WK11", 13},
                                                                         {"MARACT", 13},
                                                                         {"PRICE2", 0},
                                                                         {"UNITCOST", 0}}) {
    EXPECT_DOUBLE_EQ(Field(field), value) << field;
  }
  EXPECT_EQ(inv_.Get("LASTUPD").date(), Ymd(2026, 3, 15));
  // PLU is ten characters wide, and the code is filled up with blanks to match the key.
  ASSERT_TRUE(inv_.Seek(Text("4711      ")).ok());
  EXPECT_TRUE(inv_.Found());  // the attached index knows it

  // 9999.999 is 10000.00 at two decimals, a digit more than 9999.99. The refusal leaves no record
  // behind.
  Result<Booked> too_large = AddRegisterItem(inv_, "4712", {2, 9999.999}, day);
  ASSERT_TRUE(too_large.ok());
  EXPECT_EQ(too_large->too_large, "UNITPRICE");
  EXPECT_EQ(inv_.RecCount(), 2u);
}

}  // namespace
}  // namespace tillora::rules
