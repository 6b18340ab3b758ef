// The screen-free rules of the item screens: year-to-date figures, codes
// taken by other items, received stock.
#include <gtest/gtest.h>

#include "inventory/item_code.h"
#include "inventory/received_stock.h"
#include "inventory/year_to_date.h"
#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

using db::Value;
using inventory::YearToDate;

// Each test starts with the same five records, and the tests address them by number: 1 is code 101
// with -3 on hand, 2 is 1011, 3 and 5 have blank codes, 4 is 102 and marked deleted. Adding or
// reordering rows here changes what the GoTo calls and the record numbers in the cases refer to.
class ItemRulesTest : public ItemScreensTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"ONHAND", Num(-3)}},
                       {{"PLU", Text("1011")}},
                       {{"PLU", Text("")}},
                       {{"PLU", Text("102")}},
                       {{"PLU", Text("")}}});
    ASSERT_TRUE(inv_.Use("SL1INV", {"SL1ALPHA"}).ok());
    ASSERT_TRUE(inv_.GoTo(4).ok());
    ASSERT_TRUE(inv_.Delete().ok());  // 102
  }
  void TearDown() override { ASSERT_TRUE(inv_.Close().ok()); }

  // Must be declared before inv_, which is a reference into this workspace. Both exist before
  // SetUp runs, so the table itself can only be opened there, once MakeShop has written it.
  db::Workspace ws_{*fs_, clock_};
  db::WorkArea& inv_ = ws_.Select(1);
};

TEST_F(ItemRulesTest, TheYearToDateFiguresComeFromTheFourSlots) {
  // In the second row the gross is 5 x 2 + 3 x 1.25 = 13.75; the price of 9 in the last slot adds
  // nothing because its quantity is 0. The fourth row shows that a total of 3999996 still fits.
  struct Case {
    double ytd[4], price[4];
    double total, gross;
    bool fits;
  } cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, true},
      {{5, 3, 0, 0}, {2, 1.25, 0, 9}, 8, 13.75, true},
      {{1, 1, 1, 1}, {1, 2, 3, 4}, 4, 10, true},
      {{999999, 999999, 999999, 999999}, {0, 0, 0, 1}, 3999996, 999999, true},
      {{999999, 0, 0, 0}, {9999.99, 0, 0, 0}, 999999, 999999 * 9999.99, false},
      {{100000, 0, 0, 0}, {100, 0, 0, 0}, 100000, 1e7, false},  // one cent over 9999999.99
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ytd[0] << " at " << c.price[0] << " ...");
    inventory::ItemCopy copy;
    for (int i = 0; i < 4; ++i) {
      copy.XYTD[i] = Value::Number(c.ytd[i], 6, 0);
      copy.XPRICE[i] = Value::Number(c.price[i], 7, 2);
    }
    ASSERT_TRUE(inv_.GoTo(3).ok());
    // The same slots go into blank-coded record 3, so that the figures worked out from the copy
    // and from the table can be held to the same expectations.
    ASSERT_TRUE(copy.Replace(inv_).ok());
    for (const YearToDate& ytd : {inventory::YearToDateOf(copy), inventory::YearToDateOf(inv_)}) {
      EXPECT_EQ(ytd.total, c.total);
      EXPECT_DOUBLE_EQ(ytd.gross, c.gross);
      EXPECT_EQ(inventory::Fits(ytd), c.fits);
    }
    YearToDate ytd = inventory::YearToDateOf(inv_);
    // Record 3 keeps its gross from one case to the next. The fourth case stores 999999, and the
    // two cases that do not fit must find that value still there after their write is refused.
    Value gross_before = inv_.Get("YTDGROSS");
    Status s = inventory::WriteYearToDate(inv_, ytd);
    EXPECT_EQ(s.ok(), c.fits) << s.ToString();
    EXPECT_EQ(inv_.Get("YTDGROSS").number(), c.fits ? c.gross : gross_before.number());
  }
}

TEST_F(ItemRulesTest, ACodeIsTakenOnlyByAnotherRecordWithTheWholeCode) {
  using inventory::DeletedItems;
  struct Case {
    std::string code;
    // The record left out of the search, so that an item does not collide with its own code.
    uint32_t own;
    bool taken;
    DeletedItems deleted = DeletedItems::kCount;
  } cases[] = {
      {"101", 1, false},                         // its own code
      {"101", 3, true},                          // another item's
      {"101       ", 3, true},                   // padded as stored
      {"10", 3, false},                          // only the beginning of a code
      {"1011", 1, true},                         //
      {"102", 1, true},                          // a record marked deleted is still an item
      {"102", 1, false, DeletedItems::kIgnore},  // unless it is to be packed away
      {"", 1, false},     // a blank code is never taken, though two items have one
      {"103", 1, false},  //
  };
  for (const Case& c : cases) {
    Result<bool> taken = inventory::CodeTakenByOther(ws_, inv_, c.code, c.own, c.deleted);
    ASSERT_TRUE(taken.ok()) << taken.status().ToString();
    EXPECT_EQ(*taken, c.taken) << "\"" << c.code << "\" for record " << c.own;
  }
  // Matching whole codes must not leave exact comparison switched on in the workspace once the
  // lookups are over.
  EXPECT_FALSE(ws_.exact);
}

TEST_F(ItemRulesTest, StockReceivedIsAddedToTheOnHandQuantityUnlessItWouldNotFit) {
  ASSERT_TRUE(inv_.GoTo(1).ok());
  const Date day = Date::FromYmd(2026, 12, 1);
  ASSERT_TRUE(inventory::AddReceivedToOnHand(inv_, 10, day).ok());
  EXPECT_EQ(inv_.Get("ONHAND").number(), 7);
  EXPECT_EQ(inv_.Get("LASTSHIP").date(), day);
  // The first receipt made -3 + 10 = 7, and this one would make 1000006. It carries a later date
  // so that a refused call that still wrote LASTSHIP would be noticed.
  Status s = inventory::AddReceivedToOnHand(inv_, 999999, Date::FromYmd(2026, 12, 2));
  EXPECT_EQ(s.code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(inv_.Get("ONHAND").number(), 7);
  EXPECT_EQ(inv_.Get("LASTSHIP").date(), day);
}

}  // namespace
}  // namespace tillora::testing
