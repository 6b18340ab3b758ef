// The tables behind creating and deleting a store location.
#include "data/location_records.h"

#include <set>

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::Value;

// Runs the location functions on real tables in the fixture's directory and reads the results back
// from the files.
class LocationRecordsTest : public TableTest {
 protected:
  void WriteLocations(const std::vector<std::string>& codes) {
    std::vector<TableRow> rows;
    for (const std::string& code : codes) {
      // Each code fills the three characters of LOC, so it reads back without padding. INVOICE and
      // PE hold values that are not blank, to show later that other records are left alone and
      // that a new one does not inherit them.
      rows.push_back({{{"LOC", Text(code)}, {"INVOICE", Num(1200)}, {"PE", Value::Logical(true)}}});
    }
    WriteTable("tilloc.dbf", *LayoutFor("TILLOC"), rows);
  }

  std::vector<std::string> StoredCodes() {
    std::vector<std::string> codes;
    for (const TableRow& row : ReadTable("tilloc.dbf")) {
      // A record that was only marked as deleted would fail here, so the tests that remove a
      // location prove that its record is gone from the table.
      EXPECT_FALSE(row.deleted);
      codes.push_back(row.fields.at("LOC").text());
    }
    return codes;
  }
};

// An item whose every field holds a value of its type that is not blank.
TableRow FullItem(int n) {
  TableRow row;
  // Goes through the layout instead of a list of names, so a field added to INV gets a value too.
  // For item 1, PROD becomes "PRO1", PKG 103 (100 plus three letters) and the dates March 1. Since
  // n is also the day, it must stay between 1 and 31.
  for (const db::FieldDef& f : *LayoutFor("INV")) {
    Value v = f.type == db::FieldType::kCharacter ? Text(f.name.substr(0, 3) + std::to_string(n))
              : f.type == db::FieldType::kNumeric ? Num(n * 100 + static_cast<int>(f.name.size()))
              : f.type == db::FieldType::kDate    ? Value::FromDate(Date::FromYmd(2026, 3, n))
              : f.type == db::FieldType::kLogical ? Value::Logical(true)
                                                  : Value::Memo("note " + std::to_string(n));
    row.fields[f.name] = v;
  }
  return row;
}

TEST_F(LocationRecordsTest, CodesAreListedAndCountedInRecordOrder) {
  WriteLocations({"SL1", "A B", "XYZ"});
  auto codes = LocationCodes(ws_);
  ASSERT_TRUE(codes.ok()) << codes.status().ToString();
  EXPECT_EQ(*codes, (std::vector<std::string>{"SL1", "A B", "XYZ"}));
  auto count = CountLocations(ws_);
  ASSERT_TRUE(count.ok());
  EXPECT_EQ(*count, 3u);
  // Both calls must leave every work area closed, or a later open of the list could find it in
  // use.
  for (int n = 1; n <= db::Workspace::kAreas; ++n) EXPECT_FALSE(ws_.area(n).IsOpen()) << n;

  ASSERT_TRUE(fs_.Erase("tilloc.dbf").ok());
  // A missing list is an error, not a list of zero locations.
  EXPECT_TRUE(LocationCodes(ws_).status().IsNotFound());
  EXPECT_TRUE(CountLocations(ws_).status().IsNotFound());
}

TEST_F(LocationRecordsTest, ANewRecordHoldsOnlyItsCodeAndIsDroppedAgainForGood) {
  WriteLocations({"SL1", "SL2"});
  ASSERT_TRUE(AddLocationRecord(ws_, "NEW").ok());
  std::vector<TableRow> rows = ReadTable("tilloc.dbf");
  ASSERT_EQ(rows.size(), 3u);
  const db::Layout& layout = *LayoutFor("TILLOC");
  for (const db::FieldDef& f : layout) {
    // LOC is the one field that may differ from blank. INVOICE, for example, must not take over
    // the 1200 of the records before it.
    if (f.name != "LOC") {
      EXPECT_EQ(rows[2].fields[f.name], Value::BlankOf(f)) << f.name;
    }
  }
  EXPECT_EQ(rows[2].fields["LOC"].text(), "NEW");

  ASSERT_TRUE(DropLastLocationRecord(ws_).ok());
  EXPECT_EQ(StoredCodes(), (std::vector<std::string>{"SL1", "SL2"}));
  rows = ReadTable("tilloc.dbf");
  EXPECT_EQ(rows[1].fields["INVOICE"].number(), 1200);  // the others stay as they were
}

TEST_F(LocationRecordsTest, AFailedWriteIsReportedAndTheListKeepsItsRecords) {
  WriteLocations({"SL1"});
  // The list had to be written before this, as writes fail from here until Heal.
  fs_.SetReadOnly();
  EXPECT_FALSE(AddLocationRecord(ws_, "NEW").ok());
  EXPECT_FALSE(DropLastLocationRecord(ws_).ok());
  EXPECT_FALSE(DeleteLocation(ws_, "SL1").ok());
  fs_.Heal();
  // Not only must the three calls report failure, the list must also hold exactly the record it
  // had.
  EXPECT_EQ(StoredCodes(), std::vector<std::string>{"SL1"});
}

TEST_F(LocationRecordsTest, ACopiedProductLineStartsAfreshInStockDatesAndSales) {
  WriteTable("SL1INV.DBF", *LayoutFor("INV"), {FullItem(1), FullItem(2)});
  // The copy goes into an inventory that exists already; CopyProductLine does not create it.
  ASSERT_TRUE(MKDBF(ws_, "INV", "NEWINV").ok());
  std::string source = testing::ReadFileBytes(dir_.file("SL1INV.DBF"));

  Status s = CopyProductLine(ws_, "SL1", "NEW");
  ASSERT_TRUE(s.ok()) << s.ToString();

  // Written out here and not taken from the code under test, so a change to that list has to be
  // made on purpose in both places. With the months and weeks added below it makes 96 of the 123
  // fields. The 27 kept include the twelve projected months, prices, supplier and notes.
  std::set<std::string> reset = {"RECVD",  "ONHAND",   "ONORDER",  "BKORDER", "LASTUPD",
                                 "ORDATE", "LASTSHIP", "BKRECV",   "YTD1",    "YTD2",
                                 "YTD3",   "YTD4",     "PRICE1",   "PRICE2",  "PRICE3",
                                 "PRICE4", "YTDTOTAL", "YTDGROSS", "PRTFLAG"};
  for (const char* m :
       {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}) {
    reset.insert(std::string(m) + "ACT");
    reset.insert(std::string(m) + "LST");
  }
  for (int w = 1; w <= 53; ++w) reset.insert("WK" + std::to_string(w));
  // Compared as sets, so the order of the list does not matter.
  EXPECT_EQ(std::set<std::string>(ProductLineResetFields().begin(), ProductLineResetFields().end()),
            reset);

  std::vector<TableRow> items = ReadTable("SL1INV.DBF");
  std::vector<TableRow> copied = ReadTable("NEWINV.DBF");
  ASSERT_EQ(copied.size(), 2u);
  for (size_t i = 0; i < copied.size(); ++i) {
    for (const db::FieldDef& f : *LayoutFor("INV")) {
      SCOPED_TRACE(f.name + " of item " + std::to_string(i + 1));
      // A reset field must be blank for its type, and any other must equal the source record's
      // value.
      Value expected = reset.count(f.name) ? Value::BlankOf(f) : items[i].fields[f.name];
      EXPECT_EQ(copied[i].fields[f.name], expected);
      if (!reset.count(f.name)) {
        // Proves that the source value was not blank; otherwise a copy that skipped the field
        // would pass unnoticed.
        EXPECT_NE(expected, Value::BlankOf(f));
      }
    }
  }
  // The source is compared byte for byte, so even a rewrite with the same values but another
  // header would show.
  EXPECT_EQ(testing::ReadFileBytes(dir_.file("SL1INV.DBF")), source);
}

TEST_F(LocationRecordsTest, CopyingFromOrIntoAMissingInventoryFails) {
  ASSERT_TRUE(MKDBF(ws_, "INV", "NEWINV").ok());
  // First the source is missing, then, with NEWINV present, the target.
  EXPECT_TRUE(CopyProductLine(ws_, "SL1", "NEW").IsNotFound());
  EXPECT_TRUE(CopyProductLine(ws_, "NEW", "SL2").IsNotFound());
  EXPECT_EQ(ReadTable("NEWINV.DBF").size(), 0u);
}

TEST_F(LocationRecordsTest, ACopyCutShortByAFullDiskIsReportedAndTheSourceStays) {
  WriteTable("SL1INV.DBF", *LayoutFor("INV"), {FullItem(1), FullItem(2)});
  ASSERT_TRUE(MKDBF(ws_, "INV", "NEWINV").ok());
  std::string source = testing::ReadFileBytes(dir_.file("SL1INV.DBF"));
  fs_.FailWritesAfter(700);  // within the second record
  Status s = CopyProductLine(ws_, "SL1", "NEW");
  EXPECT_EQ(s.code(), Status::Code::kNoSpace) << s.ToString();
  fs_.Heal();
  EXPECT_EQ(testing::ReadFileBytes(dir_.file("SL1INV.DBF")), source);
  // The failed copy must close its tables as well, not just the one that succeeds.
  for (int n = 1; n <= db::Workspace::kAreas; ++n) EXPECT_FALSE(ws_.area(n).IsOpen()) << n;
}

TEST_F(LocationRecordsTest, DeletingALocationErasesItsRecordTableAndIndexesOnly) {
  WriteLocations({"SL1", "SL2", "SL3"});
  const char* const kGone[] = {"SL2INV.DBF", "SL2INV.DBT", "SL2NAME.NTX", "SL2CODE.NTX",
                               "SL2ALPHA.NTX"};
  // These names also contain SL1 or SL2, but the delete must not take them: ORDER1.SL2 has the
  // code as its extension, and SL2-1925.DBF merely begins with it. Matching on the prefix alone
  // would erase the latter.
  const char* const kKept[] = {"SL1INV.DBF", "SL1NAME.NTX", "ORDER1.SL2", "SL2-1925.DBF"};
  // Each file holds its own name as content, which lets the check below tell an untouched file
  // from a rewritten one. None is a valid table, so the delete has to work without opening them.
  for (const char* f : kGone) testing::WriteFileBytes(dir_.file(f), f);
  for (const char* f : kKept) testing::WriteFileBytes(dir_.file(f), f);

  Status s = DeleteLocation(ws_, "sl2");  // the code matches whatever its case
  ASSERT_TRUE(s.ok()) << s.ToString();
  EXPECT_EQ(StoredCodes(), (std::vector<std::string>{"SL1", "SL3"}));
  for (const char* f : kGone) EXPECT_FALSE(fs_.Exists(f)) << f;
  for (const char* f : kKept) EXPECT_EQ(testing::ReadFileBytes(dir_.file(f)), f) << f;

  // A location without files of its own loses just its record.
  ASSERT_TRUE(DeleteLocation(ws_, "SL3").ok());
  EXPECT_EQ(StoredCodes(), std::vector<std::string>{"SL1"});
}

}  // namespace
}  // namespace tillora::data
