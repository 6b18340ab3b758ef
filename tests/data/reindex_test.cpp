#include "data/reindex.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "data/location_files.h"
#include "data/mkdbf.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

class ReindexTest : public TableTest {
 protected:
  void SetUp() override {
    WriteTable("SL1INV.DBF", *LayoutFor("INV"),
               {
                   {{{"PROD", Text("Widget")}, {"PLU", Text("100")}}},
                   {{{"PROD", Text("Apple")}, {"PLU", Text("ABC")}}},
                   {{{"PROD", Text("Zebra")}, {"PLU", Text("7")}}},
                   {{{"PROD", Text("Mango")}, {"PLU", Text("25")}}, /*deleted=*/true},
                   {{{"PROD", Text("Kiwi")}, {"PLU", Text("XYZ")}}, /*deleted=*/true},
                   {{{"PROD", Text("Banana")}, {"PLU", Text("30")}}},
               });
    // Un-deleted again before the indexes are rebuilt: it must survive.
    db::WorkArea& area = ws_.Select(1);
    ASSERT_TRUE(area.Use("SL1INV.DBF").ok());
    ASSERT_TRUE(area.GoTo(5).ok());
    ASSERT_TRUE(area.Recall().ok());
    ASSERT_TRUE(area.Close().ok());
  }

  // Trimmed values of `field` in the order of `index`.
  std::vector<std::string> InOrder(const std::string& index, const std::string& field) {
    std::vector<std::string> values;
    db::WorkArea& area = ws_.Select(1);
    Status used = area.Use("SL1INV.DBF", {index});
    EXPECT_TRUE(used.ok()) << used.ToString();
    if (!used.ok()) return values;
    EXPECT_TRUE(area.GoTop().ok());
    while (!area.Eof()) {
      std::string v = area.Get(field).text();
      values.push_back(v.substr(0, v.find_last_not_of(' ') + 1));
      if (!area.Skip().ok()) {
        ADD_FAILURE() << "Skip failed in " << index;
        break;
      }
    }
    EXPECT_TRUE(area.Close().ok());
    return values;
  }
};

TEST_F(ReindexTest, PacksForGoodAndBuildsTheThreeOrders) {
  Status s = RebuildLocationIndexes(ws_, "SL1");
  ASSERT_TRUE(s.ok()) << s.ToString();

  std::vector<TableRow> rows = ReadTable("SL1INV.DBF");
  ASSERT_EQ(rows.size(), 5u);
  for (const TableRow& row : rows) {
    EXPECT_FALSE(row.deleted);
    EXPECT_NE(row.fields.at("PROD").text().substr(0, 5), "Mango");
  }
  for (const char* file : {"SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"}) {
    EXPECT_TRUE(fs_.Exists(file)) << file;
  }
  EXPECT_EQ(InOrder("SL1NAME", "PROD"),
            (std::vector<std::string>{"Apple", "Banana", "Kiwi", "Widget", "Zebra"}));
  // Codes without digits have the numeric value 0 and come first.
  EXPECT_EQ(InOrder("SL1CODE", "PLU"), (std::vector<std::string>{"ABC", "XYZ", "7", "30", "100"}));
  EXPECT_EQ(InOrder("SL1ALPHA", "PLU"), (std::vector<std::string>{"100", "30", "7", "ABC", "XYZ"}));
}

TEST_F(ReindexTest, LeavesTheCallersOtherTablesOpen) {
  ASSERT_TRUE(MKDBF(ws_, "CLASS", "CLASS.DBF").ok());
  ASSERT_TRUE(ws_.Select(1).Use("CLASS.DBF").ok());
  ASSERT_TRUE(ws_.Select(2).Use("SL1INV.DBF").ok());  // the inventory itself may be open
  ASSERT_TRUE(RebuildLocationIndexes(ws_, "SL1").ok());
  EXPECT_TRUE(ws_.area(1).IsOpen());
  EXPECT_FALSE(ws_.area(2).IsOpen());
  EXPECT_EQ(ReadTable("SL1INV.DBF").size(), 5u);
}

TEST_F(ReindexTest, AMissingInventoryOrABadCodeIsReported) {
  EXPECT_TRUE(RebuildLocationIndexes(ws_, "SL2").IsNotFound());
  EXPECT_EQ(RebuildLocationIndexes(ws_, "../").code(), Status::Code::kInvalidArgument);
  EXPECT_FALSE(ws_.current().IsOpen());
}

}  // namespace
}  // namespace tillora::data
