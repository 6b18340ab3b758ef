/*
 * Runs the index rebuild and the check for usable indexes on a small inventory that is written
 * anew before each test. The results are read back in two ways: ReadTable gives the records in
 * natural order, InOrder walks them through one index. Set-up, InOrder and the tests' own edits
 * share work area 1, so each closes it when done. The last test spoils the files in one way after
 * another and rebuilds in between, so that every case starts from usable indexes.
 */
#include "data/reindex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/layouts.h"
#include "data/location_files.h"
#include "data/mkdbf.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

class ReindexTest : public TableTest {
 protected:
  // Writes six records, 4 (Mango) and 5 (Kiwi) marked deleted. Kiwi is recalled afterwards, so a
  // pack drops only Mango and leaves 6 - 1 = 5 records. The PLU values mix numbers and letters to
  // make numeric and text order differ.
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
    // ASSERT_ macros return without a value and do not compile in a function that returns one, so
    // a failed open is recorded with EXPECT_ and the walk is given up by hand.
    Status used = area.Use("SL1INV.DBF", {index});
    EXPECT_TRUE(used.ok()) << used.ToString();
    if (!used.ok()) return values;
    EXPECT_TRUE(area.GoTop().ok());
    while (!area.Eof()) {
      std::string v = area.Get(field).text();
      // An all-blank value gives npos, and npos + 1 wraps to 0, which leaves an empty string. For
      // Kiwi the last non-blank is at position 3, so 4 characters stay.
      values.push_back(v.substr(0, v.find_last_not_of(' ') + 1));
      // Without the break, a Skip that keeps failing might never reach Eof and the loop would not
      // end.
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
  // The same codes compared as text: digits sort before letters, and 100 comes before 30 and 7
  // because the first character decides.
  EXPECT_EQ(InOrder("SL1ALPHA", "PLU"), (std::vector<std::string>{"100", "30", "7", "ABC", "XYZ"}));
}

TEST_F(ReindexTest, LeavesTheCallersOtherTablesOpen) {
  ASSERT_TRUE(MKDBF(ws_, "CLASS", "CLASS.DBF").ok());
  ASSERT_TRUE(ws_.Select(1).Use("CLASS.DBF").ok());
  ASSERT_TRUE(ws_.Select(2).Use("SL1INV.DBF").ok());  // the inventory itself may be open
  ASSERT_TRUE(RebuildLocationIndexes(ws_, "SL1").ok());
  EXPECT_TRUE(ws_.area(1).IsOpen());
  // The rebuild closes the inventory in the caller's area too, so a caller that had it open must
  // open it again.
  EXPECT_FALSE(ws_.area(2).IsOpen());
  EXPECT_EQ(ReadTable("SL1INV.DBF").size(), 5u);
}

TEST_F(ReindexTest, AMissingInventoryOrABadCodeIsReported) {
  EXPECT_TRUE(RebuildLocationIndexes(ws_, "SL2").IsNotFound());
  EXPECT_EQ(RebuildLocationIndexes(ws_, "../").code(), Status::Code::kInvalidArgument);
  EXPECT_FALSE(ws_.current().IsOpen());
}

TEST_F(ReindexTest, StartUpUsesIndexesOnlyWhenEachHoldsOneEntryPerRecord) {
  ASSERT_TRUE(RebuildLocationIndexes(ws_, "SL1").ok());
  // An unusable index must come back as a plain false. An error status fails the test by itself.
  auto usable = [&] {
    Result<bool> u = LocationIndexesUsable(ws_, "SL1");
    EXPECT_TRUE(u.ok()) << u.status().ToString();
    return u.ok() && *u;
  };
  EXPECT_TRUE(usable());
  // Deleted records keep their entries until a pack: they count.
  db::WorkArea& area = ws_.Select(1);
  ASSERT_TRUE(area.Use("SL1INV.DBF", {"SL1NAME", "SL1CODE", "SL1ALPHA"}).ok());
  ASSERT_TRUE(area.GoTo(2).ok());
  ASSERT_TRUE(area.Delete().ok());
  ASSERT_TRUE(area.Close().ok());
  EXPECT_TRUE(usable());

  const std::string index = testing::ReadFileBytes(dir_.file("SL1CODE.NTX"));
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"an index is missing", [&] { std::filesystem::remove(dir_.file("SL1CODE.NTX")); }},
      {"an index is unfinished",
       [&] {
         testing::WriteFileBytes(dir_.file("SL1CODE.NTX"), std::string(2, '\0') + index.substr(2));
       }},
      {"an index has another key",
       [&] {
         ASSERT_TRUE(area.Use("SL1INV.DBF").ok());
         // The index covers the same records, so it is the key, PLU as text instead of its numeric
         // value, that must give it away.
         ASSERT_TRUE(area.Index("SL1CODE", "PLU").ok());
         ASSERT_TRUE(area.Close().ok());
       }},
      {"a record was appended with no index attached",
       [&] {
         ASSERT_TRUE(area.Use("SL1INV.DBF").ok());
         // The table is down to 4 records by now, because the first rebuild in the loop packed
         // away the one deleted above. The append makes 5 against 4 entries in each index.
         ASSERT_TRUE(area.AppendBlank().ok());
         ASSERT_TRUE(area.Close().ok());
       }},
      {"the table was packed with no index attached",
       [&] {
         ASSERT_TRUE(area.Use("SL1INV.DBF").ok());
         ASSERT_TRUE(area.GoTo(1).ok());
         ASSERT_TRUE(area.Delete().ok());
         // The rebuild kept the blank record of the case before, so the pack goes from 5 records
         // to 4 while the indexes still hold 5 entries.
         ASSERT_TRUE(area.Pack().ok());
         ASSERT_TRUE(area.Close().ok());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_FALSE(usable());
    ASSERT_TRUE(RebuildLocationIndexes(ws_, "SL1").ok());
    EXPECT_TRUE(usable());
  }
  // An inventory that cannot be read is its own failure: no rebuild helps.
  testing::WriteFileBytes(dir_.file("SL1INV.DBF"), "not a table");
  EXPECT_TRUE(LocationIndexesUsable(ws_, "SL1").status().IsCorruption());
}

}  // namespace
}  // namespace tillora::data
