// A table written afresh: it takes the old one's place only when complete,
// refuses values it could not hold, and copies stored fields as they are.
#include "data/new_table.h"

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::Value;

// Each test starts with OLD.SL1, an order table of one record, so a lost or changed old table can
// be told from a new one.
class NewTableTest : public TableTest {
 protected:
  void SetUp() override {
    WriteTable("OLD.SL1", *LayoutFor("ORDER"), {{{{"PLU", Text("OLD")}, {"ORDQTY", Num(3)}}}});
  }

  Result<NewTable> Begin() { return NewTable::Begin(ws_, "OLD.SL1", "ORDER"); }
};

TEST_F(NewTableTest, TheNewRecordsReplaceTheOldTableOnCommit) {
  const std::string old = testing::ReadFileBytes(dir_.file("OLD.SL1"));
  Result<NewTable> table = Begin();
  ASSERT_TRUE(table.ok()) << table.status().ToString();
  for (const char* plu : {"101", "102"}) {
    // Put fills the current record and Add appends it, so the fields of a record must all be set
    // before its Add.
    ASSERT_TRUE(table->Put(table->FieldPos("PLU"), Value::Char(plu)).ok());
    ASSERT_TRUE(table->Put(table->FieldPos("ORDERCOST"), Value::Number(12.345, 10, 3)).ok());
    ASSERT_TRUE(table->Add().ok());
  }
  // Nothing changes before the commit; the old table is held meanwhile.
  EXPECT_EQ(testing::ReadFileBytes(dir_.file("OLD.SL1")), old);
  ASSERT_TRUE(table->Commit().ok());
  std::vector<TableRow> rows = ReadTable("OLD.SL1");
  ASSERT_EQ(rows.size(), 2u);
  // PLU is 10 wide and comes back padded with blanks.
  EXPECT_EQ(rows[1].fields["PLU"].text(), "102       ");
  EXPECT_EQ(rows[1].fields["ORDERCOST"].number(), 12.35);  // rounded to the field
  EXPECT_EQ(rows[1].fields["ORDQTY"].number(), 0);         // each record starts blank
  EXPECT_EQ(LayoutOf("OLD.SL1"), *LayoutFor("ORDER"));
}

TEST_F(NewTableTest, ANumberTooWideOrAValueOfAnotherTypeIsRefused) {
  Result<NewTable> table = Begin();
  ASSERT_TRUE(table.ok());
  const int cost = table->FieldPos("ORDERCOST");
  ASSERT_TRUE(table->Put(cost, Value::Number(5)).ok());
  // With two decimals the number reads 123456.50, nine characters for a field of eight. It is
  // refused, not cut or filled with other signs.
  Status wide = table->Put(cost, Value::Number(123456.5));
  EXPECT_EQ(wide.code(), Status::Code::kInvalidArgument);
  EXPECT_NE(wide.message().find("ORDERCOST cannot hold 123456.50 (8 places)"), std::string::npos)
      << wide.message();
  EXPECT_FALSE(table->Put(cost, Value::Char("5")).ok());
  // ORDER has 24 fields, so position 99 does not exist.
  EXPECT_FALSE(table->Put(99, Value::Number(1)).ok());
  // Stored bytes must have the field's exact width: nine characters for ten places are refused,
  // not padded.
  EXPECT_FALSE(table->PutBytes(table->FieldPos("PLU"), "TOO SHORT").ok());
  ASSERT_TRUE(table->Add().ok());
  ASSERT_TRUE(table->Commit().ok());
  // The refused values left the 5 from the first Put in place.
  EXPECT_EQ(ReadTable("OLD.SL1").at(0).fields["ORDERCOST"].number(), 5);  // kept
}

TEST_F(NewTableTest, StoredBytesAreCopiedAsTheyAre) {
  db::WorkArea& old = ws_.Select(1);
  ASSERT_TRUE(old.Use("OLD.SL1").ok());
  // Copied into a string of its own, so it can still be used after the area is closed.
  const std::string plu(old.FieldBytes(old.FieldPos("PLU")));
  EXPECT_EQ(plu, "OLD       ");
  // Numbers are stored as text, set to the right in their six places.
  EXPECT_EQ(old.FieldBytes(old.FieldPos("ORDQTY")), "     3");
  // Positions start at 1; 0 is no field and gives empty bytes.
  EXPECT_EQ(old.FieldBytes(0), "");
  ASSERT_TRUE(old.Close().ok());
  // Begin works for a name that has no table yet as well.
  Result<NewTable> table = NewTable::Begin(ws_, "NEW.SL1", "ORDER");
  ASSERT_TRUE(table.ok());
  ASSERT_TRUE(table->PutBytes(table->FieldPos("PLU"), plu).ok());
  ASSERT_TRUE(table->Add().ok());
  ASSERT_TRUE(table->Commit().ok());
  EXPECT_EQ(ReadTable("NEW.SL1").at(0).fields["PLU"].text(), "OLD       ");
}

TEST_F(NewTableTest, AFailedWriteOrNoCommitLeavesTheOldTable) {
  {
    // Leaving the block without a commit has to give the table up again, since the next block
    // begins on the same name.
    Result<NewTable> table = Begin();
    ASSERT_TRUE(table.ok());
    ASSERT_TRUE(table->Add().ok());
  }  // never committed
  {
    Result<NewTable> table = Begin();
    ASSERT_TRUE(table.ok());
    ASSERT_TRUE(table->Add().ok());
    // Set after Add, so that the commit is the step that fails.
    fs_.FailWritesAfter(0);
    EXPECT_FALSE(table->Commit().ok());
  }
  fs_.Heal();
  std::vector<TableRow> rows = ReadTable("OLD.SL1");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields["PLU"].text(), "OLD       ");
  EXPECT_EQ(Files(), (std::vector<std::string>{"OLD.SL1"}));  // no temporary file is left
}

TEST_F(NewTableTest, ATableOpenElsewhereOrALayoutWithMemoTextIsRefused) {
  db::WorkArea& open = ws_.Select(1);
  ASSERT_TRUE(open.Use("OLD.SL1").ok());
  // Open in work area 1, the table cannot be replaced until it is closed.
  EXPECT_EQ(Begin().status().code(), Status::Code::kBusy);
  ASSERT_TRUE(open.Close().ok());
  // INV has the memo field NOTES, whose text lives in a separate file.
  EXPECT_EQ(NewTable::Begin(ws_, "SL9INV", "INV").status().code(), Status::Code::kInvalidArgument);
  EXPECT_EQ(NewTable::Begin(ws_, "X", "NOSUCH").status().code(), Status::Code::kInvalidArgument);
}

}  // namespace
}  // namespace tillora::data
