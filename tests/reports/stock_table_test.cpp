// The work table of the inventory report over all locations: every
// location's stock, combined per item code.
#include "reports/stock_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "platform/clock.h"
#include "support/tables.h"
#include "support/temp_dir.h"

namespace tillora::reports {
namespace {

using testing::Num;
using testing::TableRow;
using testing::Text;

// Writes small inventories for several locations, gathers them into one work table and checks the
// records left after combining or dropping lines. Gather creates and opens the table in stock_ and
// appends the locations in the order given, which decides the line that survives for a code.
// CombineStock or DropEmptyLines then works on the open table. Rows closes it and reads the result
// back, so stock_ is of no use after Rows until the table is opened again.
struct Line {
  // Tests fill these by position: {"301", "BRUSH", 7, 6, 0, 2, 2} is 7 on hand, BASTOCK 6, nothing
  // on order, ADJCOST 2 and UNITPRICE 2. Figures left out are 0.
  std::string plu, prod;
  double onhand = 0, bastock = 0, onorder = 0, adjcost = 0, unitprice = 0;
};

class StockTableTest : public ::testing::Test {
 protected:
  // A location's inventory with these lines.
  void Inventory(const std::string& table, const std::vector<Line>& lines) {
    std::vector<TableRow> rows;
    for (const Line& l : lines) {
      rows.push_back({{{"PLU", Text(l.plu)},
                       {"PROD", Text(l.prod)},
                       {"CLASS", Text("HARDWARE")},
                       {"ONHAND", Num(l.onhand)},
                       {"BASTOCK", Num(l.bastock)},
                       {"ONORDER", Num(l.onorder)},
                       {"ADJCOST", Num(l.adjcost)},
                       {"UNITPRICE", Num(l.unitprice)}}});
    }
    testing::WriteTable(ws_, table + ".DBF", *data::LayoutFor("INV"), rows);
  }

  // The work table filled from `locations` (code, table), open in area 2.
  void Gather(const std::vector<std::pair<std::string, std::string>>& locations) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with a table partly filled.
    ASSERT_TRUE(CreateStockTable(ws_).ok());
    ASSERT_TRUE(stock_.Use(std::string(kStockTable)).ok());
    for (const auto& [code, table] : locations) {
      ASSERT_TRUE(AppendLocationStock(stock_, table, code).ok()) << code;
    }
  }

  std::vector<TableRow> Rows() {
    EXPECT_TRUE(stock_.Close().ok());
    return testing::ReadTable(ws_, std::string(kStockTable));
  }

  // Members are built in this order: the working folder changes only once the temporary one
  // exists, ws_ needs fs_ and clock_, and stock_ refers into ws_. They go in reverse.
  testing::TempDir dir_;
  testing::ScopedChdir cd_{dir_.path()};
  VirtualClock clock_{Date::FromYmd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  db::Workspace ws_{*fs_, clock_};
  db::WorkArea& stock_ = ws_.area(2);
};

TEST_F(StockTableTest, EachLocationsLinesCarryItsCode) {
  Inventory("SL1INV", {{"101", "HAMMER", 5}});
  Inventory("SL2INV", {{"101", "HAMMER", 3}, {"102", "NAILS", 7}});
  Gather({{"SL1", "SL1INV"}, {"SL2", "SL2INV"}});
  ASSERT_TRUE(DropEmptyLines(stock_).ok());
  std::vector<TableRow> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields["LOC"].text(), "SL1");
  EXPECT_EQ(rows[1].fields["LOC"].text(), "SL2");
  EXPECT_EQ(rows[2].fields["LOC"].text(), "SL2");
  EXPECT_EQ(rows[2].fields["ONHAND"].number(), 7);
}

TEST_F(StockTableTest, TheLinesOfOneCodeAddUpAndAverageTheirPrices) {
  // Averages go by line, not by quantity: ADJCOST of a12 is (1.5 + 1.7) / 2 = 1.6, where weighting
  // by the 30 and 8 on hand would give about 1.54.
  Inventory("SL1INV", {{"a12", "SANDPAPER", 30, 10, 0, 1.5, 2}, {"201", "PAINT", 5, 5, 10, 8, 0}});
  Inventory("SL2INV",
            {{"A12", "SANDPAPER FINE", 8, 5, 2, 1.7, 3}, {"201", "PAINT", 1, 1, 0, 7, 0}});
  // Three lines of one code within one location show that the average is taken over all of them at
  // once: (2 + 3 + 4) / 3 = 3, where averaging pair by pair would give 3.25.
  Inventory("SL3INV", {{"301", "BRUSH", 7, 6, 0, 2, 2},
                       {"301", "BRUSH", 1, 1, 1, 2, 3},
                       {"301", "BRUSH", 1, 1, 1, 2, 4}});
  Gather({{"SL1", "SL1INV"}, {"SL2", "SL2INV"}, {"SL3", "SL3INV"}});
  ASSERT_TRUE(CombineStock(stock_).ok());
  ASSERT_TRUE(DropEmptyLines(stock_).ok());
  std::vector<TableRow> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  // a12 and A12 are one item; the first line keeps its own name and location.
  EXPECT_EQ(rows[0].fields["PLU"].text(), "a12       ");
  EXPECT_EQ(rows[0].fields["PROD"].text().substr(0, 10), "SANDPAPER ");
  EXPECT_EQ(rows[0].fields["LOC"].text(), "SL1");
  EXPECT_EQ(rows[0].fields["ONHAND"].number(), 38);
  EXPECT_EQ(rows[0].fields["BASTOCK"].number(), 15);
  EXPECT_EQ(rows[0].fields["ONORDER"].number(), 2);
  EXPECT_DOUBLE_EQ(rows[0].fields["ADJCOST"].number(), 1.6);
  EXPECT_DOUBLE_EQ(rows[0].fields["UNITPRICE"].number(), 2.5);  // 2.00 and 3.00
  // Prices that add up to 0 are left as the first line has them.
  EXPECT_EQ(rows[1].fields["PLU"].text().substr(0, 3), "201");
  EXPECT_EQ(rows[1].fields["ONHAND"].number(), 6);
  // Cost and price are judged apart: (8 + 7) / 2 = 7.5 is stored although the prices add up to 0.
  EXPECT_DOUBLE_EQ(rows[1].fields["ADJCOST"].number(), 7.5);
  EXPECT_EQ(rows[1].fields["UNITPRICE"].number(), 0);
  // Three prices 2.00, 3.00 and 4.00 average to 3.00.
  EXPECT_DOUBLE_EQ(rows[2].fields["UNITPRICE"].number(), 3);
  EXPECT_EQ(rows[2].fields["ONHAND"].number(), 9);
}

TEST_F(StockTableTest, StockLeftOutTakesNoPartInTheSums) {
  Inventory("SL1INV", {{"101", "HAMMER", 5, 2, 0, 1, 2}});
  Inventory("SL2INV", {{"101", "HAMMER", 40, 9, 0, 3, 4}, {"102", "NAILS", 7}});
  Inventory("SL3INV", {{"101", "HAMMER", 1, 1, 0, 1, 4}});
  Gather({{"SL1", "SL1INV"}, {"SL2", "SL2INV"}, {"SL3", "SL3INV"}});
  // SL2's stock marked deleted, as when its inventory could not be read.
  for (uint32_t r : {2u, 3u}) {
    // Records 2 and 3 are SL2's, since SL1 added one line before them; SL3's is record 4.
    ASSERT_TRUE(stock_.GoTo(r).ok());
    ASSERT_TRUE(stock_.Delete().ok());
  }
  ASSERT_TRUE(CombineStock(stock_).ok());
  ASSERT_TRUE(DropEmptyLines(stock_).ok());
  std::vector<TableRow> rows = Rows();
  // NAILS was only in SL2 and goes altogether. The hammer's sums are 5 + 1 and 2 + 1, and its
  // price (2 + 4) / 2 leaves SL2's line out of both the sum and the count.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields["LOC"].text(), "SL1");
  EXPECT_EQ(rows[0].fields["ONHAND"].number(), 6);
  EXPECT_EQ(rows[0].fields["BASTOCK"].number(), 3);
  EXPECT_DOUBLE_EQ(rows[0].fields["ADJCOST"].number(), 1);
  EXPECT_DOUBLE_EQ(rows[0].fields["UNITPRICE"].number(), 3);
}

TEST_F(StockTableTest, LinesWithoutCodeAndNameAreDropped) {
  // Combined, the lines without a code are one item, whose first line (no
  // name either) is dropped.
  for (bool combined : {false, true}) {
    SCOPED_TRACE(combined ? "combined" : "one line per location");
    // Uncombined, only a line blank in both fields goes: 105 has no name and NO CODE has no code,
    // yet both stay. A name of blanks counts as none, and 4 on hand do not save such a line.
    Inventory("SL1INV", {{"", ""}, {"", "NO CODE"}, {"105", ""}, {"", "  ", 4}, {"106", "TAPE"}});
    Gather({{"SL1", "SL1INV"}});
    // CombineStock has to drop the lines itself here, with no DropEmptyLines after it.
    ASSERT_TRUE((combined ? CombineStock(stock_) : DropEmptyLines(stock_)).ok());
    std::vector<std::string> left;
    for (const TableRow& row : Rows()) {
      left.push_back(row.fields.at("PLU").text().substr(0, 3) + "|" +
                     row.fields.at("PROD").text().substr(0, 7));
    }
    const std::vector<std::string> expected =
        combined ? std::vector<std::string>{"105|       ", "106|TAPE   "}
                 : std::vector<std::string>{"   |NO CODE", "105|       ", "106|TAPE   "};
    EXPECT_EQ(left, expected);
  }
}

TEST_F(StockTableTest, AnUnreadableInventoryAddsNothingAndSaysWhy) {
  Inventory("SL1INV", {{"101", "HAMMER", 5}});
  testing::WriteFileBytes(dir_.file("SL2INV.DBF"), "not a table at all");
  Gather({{"SL1", "SL1INV"}});
  // Called directly, because Gather takes a failed append as a failure of the test.
  Status s = AppendLocationStock(stock_, "SL2INV", "SL2");
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.ToString().find("SL2INV"), std::string::npos) << s.ToString();
  ASSERT_TRUE(DropEmptyLines(stock_).ok());
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(StockTableTest, ASumTooLargeForItsFieldIsRefusedNotStored) {
  Inventory("SL1INV", {{"101", "HAMMER", 999999}});
  Inventory("SL2INV", {{"101", "HAMMER", 1}});
  Gather({{"SL1", "SL1INV"}, {"SL2", "SL2INV"}});
  // 999999 + 1 = 1000000 has a digit too many. The message gives the code and the sum, and the
  // first line keeps its own figure.
  Status s = CombineStock(stock_);
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.ToString().find("101"), std::string::npos) << s.ToString();
  EXPECT_NE(s.ToString().find("1000000"), std::string::npos) << s.ToString();
  std::vector<TableRow> rows = Rows();
  EXPECT_EQ(rows[0].fields["ONHAND"].number(), 999999);
}

TEST_F(StockTableTest, RemovingTheWorkTableErasesItAndItsIndex) {
  Inventory("SL1INV", {{"101", "HAMMER", 5}, {"101", "HAMMER", 1}});
  Gather({{"SL1", "SL1INV"}});
  ASSERT_TRUE(CombineStock(stock_).ok());
  // RemoveStockTable works on the files through the file system, so the table is closed before.
  ASSERT_TRUE(stock_.Close().ok());
  EXPECT_TRUE(fs_->Exists("TEMP.DBF"));
  EXPECT_FALSE(fs_->Exists("TEMPLOC.DBF")) << "the gathered table goes once combined";
  // As a failed combining may leave it.
  ASSERT_TRUE(fs_->Copy("TEMP.DBF", "TEMPLOC.DBF").ok());
  RemoveStockTable(*fs_);
  EXPECT_FALSE(fs_->Exists("TEMP.DBF"));
  EXPECT_FALSE(fs_->Exists("TEMPLOC.DBF"));
  RemoveStockTable(*fs_);  // nothing left to remove
}

}  // namespace
}  // namespace tillora::reports
