// The order review grid (SCAN5): editing the quantity and the package size,
// what follows from each, the column lock and the help.
#include <gtest/gtest.h>

#include "data/table_scope.h"
#include "order_fixture.h"
#include "orders/order_review.h"
#include "orders/work_areas.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// The extension matches the one location code, SL1, that SetUp gives the shop.
constexpr char kOrder[] = "ACME1220.SL1";

// Each test queues its keys and snapshots in term_ first, then runs the grid over them, and last
// reads the order back through Line or the screen through the snapshots. A key queued after the
// run would not reach that run.
class ReviewTest : public OrderTest {
 protected:
  // The three order lines cover three cases. HAMMER has a package size: 1 package of 12 is 12
  // pieces, at 2.50 each 30. SAW has neither a quantity nor a package size, in the order or in the
  // inventory. GONE has code 999, which the inventory lacks.
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"PROD", Text("HAMMER")}, {"PKG", Num(12)}},
                       {{"PLU", Text("102")}, {"PROD", Text("SAW")}}});
    WriteOrder(kOrder, {{{"PLU", Text("101")},
                         {"PROD", Text("HAMMER")},
                         {"PKG", Num(12)},
                         {"UNITCOST", Num(2.5)},
                         {"ORDQTY", Num(1)},
                         {"OQITEMS", Num(12)},
                         {"RECVD", Num(12)},
                         {"ORDERCOST", Num(30)}},
                        {{"PLU", Text("102")}, {"PROD", Text("SAW")}, {"UNITCOST", Num(4)}},
                        {{"PLU", Text("999")}, {"PROD", Text("GONE")}, {"UNITCOST", Num(1)}}});
  }

  // An ASSERT that fails in the lambda leaves only the lambda: the grid is then not shown, but the
  // test body still goes on to its own checks.
  void Review(orders::ReviewMode mode = orders::ReviewMode::kReview) {
    RunWith([&](shell::App& app) {
      data::TableScope order(app.db.Select(orders::kOrderArea));
      ASSERT_TRUE(order->Use(kOrder).ok());
      orders::ShowOrderLines(app, *order, mode);
    });
  }
  // Counts from 1, as the grid's lines are read by eye; at() throws when the order has fewer
  // lines. The table is read again on each call.
  TableRow Line(int n) { return Records(kOrder).at(n - 1); }
};

TEST_F(ReviewTest, TheLinesInTheirColumns) {
  term_.Idle().Snap();
  Review();
  EXPECT_EQ(SnapRow(0, 0), Centred("Order File ACME1220.SL1"));
  EXPECT_NE(SnapRow(0, 1).find(" Only The Numbers In The First Two Columns Can Be Changed "),
            std::string::npos);
  // rfind with position 0 can match only at the start of the row, so these are starts-with checks.
  EXPECT_EQ(SnapRow(0, 3).rfind("│  QTY  │ PACK │ ITEM                           │ SIZE", 0), 0u);
  EXPECT_EQ(SnapRow(0, 5).rfind("│     1 │   12 │ HAMMER                         │", 0), 0u);
  EXPECT_EQ(SnapRow(0, 24).substr(0, 26), " F1Help   F6Lock   F10Exit");
}

TEST_F(ReviewTest, AQuantityTypedOrdersThatManyPackages) {
  term_.Type("3").Key(keys::kEnter);                   // 3 packages of 12 at 2.50
  term_.Nav(keys::kDown).Type("5").Key(keys::kEnter);  // no packages: 5 pieces
  term_.Key(keys::kF10);
  Review();
  EXPECT_EQ(Line(1).fields["ORDQTY"].number(), 3);
  EXPECT_EQ(Line(1).fields["OQITEMS"].number(), 36);
  EXPECT_EQ(Line(1).fields["RECVD"].number(), 36);
  EXPECT_EQ(Line(1).fields["ORDERCOST"].number(), 90);
  EXPECT_EQ(Line(2).fields["OQITEMS"].number(), 5);
  EXPECT_EQ(Line(2).fields["ORDERCOST"].number(), 20);
}

TEST_F(ReviewTest, APackageSizeTypedIsWrittenBackToTheInventory) {
  term_.Nav(keys::kDown).Type("5").Key(keys::kEnter);   // 5 of item 102
  term_.Nav(keys::kRight).Type("6").Key(keys::kEnter);  // then 6 to the package
  term_.Nav(keys::kDown).Type("4").Key(keys::kEnter);   // code 999: not in the inventory
  term_.Key(keys::kF10);
  Review();
  // A package size typed after the quantity turns the 5 pieces into 5 packages: 5 x 6 = 30 pieces,
  // and 30 x 4 = 120.
  EXPECT_EQ(Line(2).fields["PKG"].number(), 6);
  EXPECT_EQ(Line(2).fields["OQITEMS"].number(), 30);
  EXPECT_EQ(Line(2).fields["ORDERCOST"].number(), 120);
  EXPECT_EQ(ItemNumber(2, "PKG"), 6);
  EXPECT_EQ(Line(3).fields["PKG"].number(), 4);
  // Code 999 finds no inventory record, so its 4 stays in the order line and must not land on
  // another item.
  EXPECT_EQ(ItemNumber(1, "PKG"), 12);
}

TEST_F(ReviewTest, AFigureTooLargeForItsFieldIsRefused) {
  term_.Type("999999").Key(keys::kEnter);  // 999999 x 12 pieces
  // The snapshot comes before the Enter that closes the message; F10 then leaves the grid.
  term_.Snap().Key(keys::kEnter).Key(keys::kF10);
  Review();
  EXPECT_TRUE(SnapHas(0, "Nothing Was Changed"));
  EXPECT_EQ(Line(1).fields["ORDQTY"].number(), 1);
  EXPECT_EQ(Line(1).fields["OQITEMS"].number(), 12);
}

TEST_F(ReviewTest, EscapeInACellLeavesIt) {
  term_.Type("7").Key(keys::kEscape).Key(keys::kF10);
  Review();
  EXPECT_EQ(Line(1).fields["ORDQTY"].number(), 1);
}

TEST_F(ReviewTest, ABrowseOnlyUserChangesNothing) {
  // The snapshot is taken before Enter, so the refusal has to appear on the first digit and not
  // when the entry ends.
  term_.Type("3").Snap().Key(keys::kEnter).Key(keys::kEnter).Type("4").Key(keys::kF10);
  RunWith([&](shell::App& app) {
    // The privilege has to be set before the grid opens, which is why this test does not go
    // through Review.
    app.g.XPRV = 1;
    data::TableScope order(app.db.Select(orders::kOrderArea));
    ASSERT_TRUE(order->Use(kOrder).ok());
    orders::ShowOrderLines(app, *order, orders::ReviewMode::kReview);
  });
  EXPECT_TRUE(SnapHas(0, "Sorry - You Have Browse Priviledges Only"));
  EXPECT_EQ(Line(1).fields["ORDQTY"].number(), 1);
}

TEST_F(ReviewTest, F6LocksTheFirstFourColumnsOnly) {
  term_.Nav(keys::kRight).Key(keys::kF6).Idle().Snap();  // on PACK
  term_.Key(keys::kF6).Idle().Snap();                    // released
  for (int i = 0; i < 4; ++i) term_.Nav(keys::kRight);   // from QTY on to CODE, the fifth
  term_.Key(keys::kF6).Snap().Key(keys::kEnter).Key(keys::kF10);
  Review();
  // PACK is the second column, hence 2. The notice stands in the title's row while the lock holds,
  // and the title is back there in the next snapshot.
  EXPECT_EQ(SnapRow(0, 0).substr(0, 20), "Columns Frozen At 2 ");
  EXPECT_EQ(SnapRow(1, 0), Centred("Order File ACME1220.SL1"));
  EXPECT_TRUE(SnapHas(2, "You can freeze the display at columns"));
}

TEST_F(ReviewTest, ReceivingShowsOnlyTheLinesOrderedAndLocksNothing) {
  term_.Key(keys::kF6).Idle().Snap().Key(keys::kF10);
  Review(orders::ReviewMode::kReceiving);
  EXPECT_EQ(SnapRow(0, 0), Centred("Order File ACME1220.SL1"));
  EXPECT_EQ(SnapRow(0, 3).rfind("│RECEIVED │ ITEM", 0), 0u);
  EXPECT_NE(SnapRow(0, 5).find("HAMMER"), std::string::npos);
  // SAW has no quantity ordered, so the row under HAMMER must not show it.
  EXPECT_EQ(SnapRow(0, 6).find("SAW"), std::string::npos);
  EXPECT_EQ(SnapRow(0, 24).substr(0, 17), " F1Help   F10Exit");
}

TEST_F(ReviewTest, F1ShowsTheHelpOfTheMode) {
  term_.Key(keys::kF1).Snap().Key(keys::kEnter).Snap().Key(keys::kEnter).Key(keys::kF10);
  Review();
  EXPECT_TRUE(SnapHas(0, "REVIEW AN ORDER"));
  EXPECT_TRUE(SnapHas(1, "REVIEW AN ORDER (continued)"));
  // Snapshots are numbered on across both runs: the first takes 0 and 1 for its two help pages, so
  // this one is 2.
  term_.Key(keys::kF1).Snap().Key(keys::kEnter).Key(keys::kF10);
  Review(orders::ReviewMode::kReceiving);
  EXPECT_TRUE(SnapHas(2, "SHIPMENT RECEIVED"));
}

}  // namespace
}  // namespace tillora::testing
