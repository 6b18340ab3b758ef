// Creating an order from the order menu: the questions, the file's name, the
// lines the methods give and what is written back into the inventory.
#include <gtest/gtest.h>

#include "data/mkdbf.h"
#include "order_fixture.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// The weeks of the weekly sales rate on 20 December 2026: 48, 49 and 50.
FieldValues Weeks(double each) {
  return {{"WK48", Num(each)}, {"WK49", Num(each)}, {"WK50", Num(each)}};
}

FieldValues With(FieldValues fields, const FieldValues& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

class CreateOrderTest : public OrderTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1"}, {With({{"PLU", Text("101")},
                             {"PROD", Text("BLUE WIDGET")},
                             {"SUPPLIER", Text("A&B Tools")},
                             {"CLASS", Text("TOOLS")},
                             {"ONHAND", Num(5)},
                             {"BASTOCK", Num(5)},
                             {"UNITCOST", Num(2)}},
                            Weeks(5)),
                       {{"PLU", Text("102")},
                        {"PROD", Text("RED GADGET")},
                        {"SUPPLIER", Text("ACME")},
                        {"PKG", Num(12)},
                        {"BASTOCK", Num(3)},
                        {"UNITCOST", Num(2.5)}},
                       {{"PLU", Text("103")},
                        {"PROD", Text("GREEN THING")},
                        {"SUPPLIER", Text("ACME")},
                        {"PKG", Num(12)},
                        {"BASTOCK", Num(2)},
                        {"UNITCOST", Num(1)}}});
  }

  // From the order menu: create, all suppliers (or the supplier on the list
  // `pick` rows down), method `method` (its first letter or digit).
  void Create(int method, int pick = -1) {
    term_.Key('A');  // " Auto Create A Trial Order "
    if (pick < 0) {
      term_.Key('A');  // " All Suppliers "
    } else {
      term_.Key('S');  // " Selected Supplier "
      for (int i = 0; i < pick; ++i) term_.Nav(keys::kDown);
      term_.Key(keys::kEnter);
    }
    term_.Key(method);
  }
};

TEST_F(CreateOrderTest, OneWeekOfStockForAllSuppliers) {
  Create('1');
  term_.Snap().Key('Y');  // "Ready To Create New Stock Order"
  Run();
  EXPECT_TRUE(SnapHas(0, "  Ready To Create New Stock Order - Do You Want To Proceed ?"));
  std::vector<TableRow> lines = Records("ALL-1220.SL1");
  ASSERT_EQ(lines.size(), 3u);
  // H = B = A = 5: B + A.
  EXPECT_EQ(lines[0].fields["ORDQTY"].number(), 10);
  EXPECT_EQ(lines[0].fields["OQITEMS"].number(), 10);
  EXPECT_EQ(lines[0].fields["RECVD"].number(), 10);
  EXPECT_EQ(lines[0].fields["ORDERCOST"].number(), 20);
  EXPECT_EQ(lines[0].fields["SUPPLIER"].text(), "A&B Tools             ");
  EXPECT_EQ(lines[0].fields["CLASS"].text(), "TOOLS        ");
  EXPECT_EQ(lines[0].fields["ONHAND"].number(), 5);
  EXPECT_EQ(lines[0].fields["ORMON"].text(), std::string(9, ' '));
  EXPECT_TRUE(lines[0].fields["WASREAD"].date().IsBlank());
  // 3 pieces of a package of 12: one package.
  EXPECT_EQ(lines[1].fields["ORDQTY"].number(), 1);
  EXPECT_EQ(lines[1].fields["OQITEMS"].number(), 12);
  EXPECT_EQ(lines[1].fields["ORDERCOST"].number(), 30);
  // 2 pieces: none, and still a line.
  EXPECT_EQ(lines[2].fields["ORDQTY"].number(), 0);
  EXPECT_EQ(lines[2].fields["PLU"].text(), "103       ");
}

TEST_F(CreateOrderTest, OneSupplierNamesTheFileAfterItsLettersAndDigits) {
  clock_.SetToday(Date::FromYmd(2026, 5, 17));
  Create('R', 0);  // the first supplier on the list: "A&B Tools"; re-order points
  term_.Key('Y');
  Run();
  std::vector<TableRow> lines = Records("AB0517.SL1");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].fields["PLU"].text(), "101       ");
}

TEST_F(CreateOrderTest, ASupplierFilterTakesOnlyItsItems) {
  Create('2', 1);  // "ACME": two weeks of stock
  term_.Key('Y');
  Run();
  std::vector<TableRow> lines = Records("ACME1220.SL1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].fields["PLU"].text(), "102       ");
  // 3 pieces doubled: 6 of 12, half a package, one package.
  EXPECT_EQ(lines[0].fields["ORDQTY"].number(), 1);
  EXPECT_EQ(lines[1].fields["PLU"].text(), "103       ");
  EXPECT_EQ(lines[1].fields["ORDQTY"].number(), 1);  // 2 doubled: 4 of 12
}

TEST_F(CreateOrderTest, NoToReadyLeavesNoFileAndAnOrderOfTheSameNameAsItWas) {
  Create('1');
  term_.Key('N');
  Run();
  EXPECT_FALSE(FileExists("ALL-1220.SL1"));

  WriteOrder("ALL-1220.SL1", {{{"PLU", Text("999")}, {"ORDQTY", Num(7)}}});
  for (int answer : {int{'N'}, keys::kEscape}) {
    SCOPED_TRACE(answer);
    Create('1');
    term_.Snap().Key(answer);  // "Already Exists - Overwrite This File ?"
    Run();
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1,
                        "  ALL-1220.SL1 Already Exists - Overwrite This File ?"));
    std::vector<TableRow> kept = Records("ALL-1220.SL1");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].fields["PLU"].text(), "999       ");
  }
  // Yes to both questions replaces it; No to "Ready" after Yes keeps it too.
  Create('1');
  term_.Key('Y').Key('N');
  Run();
  EXPECT_EQ(RecordCount("ALL-1220.SL1"), 1u);
  Create('1');
  term_.Key('Y').Key('Y');
  Run();
  EXPECT_EQ(RecordCount("ALL-1220.SL1"), 3u);
}

TEST_F(CreateOrderTest, JustInTimeWithAZeroCostEndsTheModule) {
  Create('J');
  term_.Type("20").Key(keys::kEnter).Key(keys::kEnter);  // overhead left at 0
  term_.Snap().Key(keys::kEnter);
  term_.Key('Q');  // would quit the menu, had it come back
  Run();
  EXPECT_TRUE(SnapHas(0, "Cannot Use This Formula If A Zero"));
  EXPECT_TRUE(SnapHas(0, "Cost Is Entered In The Last Window."));
  EXPECT_EQ(term_.pending(), 1u);  // ORMENU ended: the 'Q' was never read
  EXPECT_FALSE(FileExists("ALL-1220.SL1"));
}

TEST_F(CreateOrderTest, JustInTimeOrdersTheEconomicQuantityAndKeepsTheCosts) {
  // Item 101: H 5, A 5, a year's demand 260, unit cost 2:
  // sqrt(2 x 260 x 20 / (2 x 25)) = 14.4.
  Create('J');
  term_.Type("20").Key(keys::kEnter).Type("25").Key(keys::kEnter);
  term_.Key('Y');
  // Again: the costs are offered as last entered.
  Create('J');
  term_.Snap().Key(keys::kEnter).Key(keys::kEnter).Key('Y').Key('Y');
  Run();
  EXPECT_TRUE(SnapHas(0, "   20.00"));
  EXPECT_TRUE(SnapHas(0, " 25.00"));
  std::vector<TableRow> lines = Records("ALL-1220.SL1");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].fields["ORDQTY"].number(), 14);
}

TEST_F(CreateOrderTest, MonthlySalesForOctoberWritesTheProjection) {
  // F = 1.1, OCTLST 10, package size 1: A = 11, ordered whatever the stock.
  AddItem("SL1", {{"PLU", Text("104")},
                  {"PROD", Text("OCTOBER ITEM")},
                  {"CLASS", Text("TOOLS")},
                  {"PKG", Num(1)},
                  {"ONHAND", Num(500)},
                  {"OCTLST", Num(10)}});
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(data::MKDBF(ws, "CLASS", "CLASS.DBF").ok());
  AppendRecord(ws, "CLASS.DBF", {{"CLASS", Text("TOOLS")}, {"INC", Num(10)}});
  Create('M');
  term_.Key('O');         // " October   "
  term_.Key(keys::kF10);  // the class percentages: left as they are
  term_.Key('Y');
  Run();
  std::vector<TableRow> lines = Records("ALL-Oct.SL1");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].fields["ORDQTY"].number(), 11);
  EXPECT_EQ(lines[3].fields["ORMON"].text(), "October  ");
  EXPECT_EQ(ItemNumber(4, "OCTPRO"), 11);
  EXPECT_EQ(ItemNumber(1, "OCTPRO"), 0);  // no sales a year ago: 0
}

TEST_F(CreateOrderTest, EarlyJanuaryOrdersFromTheCarriedOverRate) {
  clock_.SetToday(Date::FromYmd(2027, 1, 8));
  AddItem("SL1", {{"PLU", Text("104")}, {"PROD", Text("JANUARY ITEM")}, {"BKORDER", Num(4)}});
  AddItem("SL1", {{"PLU", Text("105")},
                  {"PROD", Text("SOLD THIS YEAR")},
                  {"BKORDER", Num(4)},
                  {"WK2", Num(3)}});
  Create('1');
  term_.Key('Y');
  Run();
  std::vector<TableRow> lines = Records("ALL-0108.SL1");
  ASSERT_EQ(lines.size(), 5u);
  // H 0, B 0, A 4: |H - B - A|.
  EXPECT_EQ(lines[3].fields["ORDQTY"].number(), 4);
  // A sale in the first weeks: the three-week average, WK2 counted three
  // times in the year's second week.
  EXPECT_EQ(lines[4].fields["ORDQTY"].number(), 3);
}

TEST_F(CreateOrderTest, ALineCostTooLargeForTheOrderIsReportedAndNothingIsReplaced) {
  WriteOrder("ALL-1220.SL1", {{{"PLU", Text("999")}}});
  AddItem("SL1", {{"PLU", Text("104")},
                  {"PROD", Text("DEAR THING")},
                  {"BASTOCK", Num(100)},
                  {"UNITCOST", Num(2000)}});
  Create('1');
  term_.Key('Y').Key('Y').Snap().Key(keys::kEnter);  // overwrite, ready; the message
  Run();
  EXPECT_TRUE(SnapHas(0, "The Order Was Not Created"));
  EXPECT_TRUE(SnapHas(0, "item 104"));
  std::vector<TableRow> kept = Records("ALL-1220.SL1");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].fields["PLU"].text(), "999       ");
  EXPECT_FALSE(FileExists("TILLORA.JRNL"));
}

}  // namespace
}  // namespace tillora::testing
