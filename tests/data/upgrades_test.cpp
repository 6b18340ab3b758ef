#include "data/upgrades.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "table_fixture.h"

namespace tillora::data {
namespace {

using db::Value;

Value Day(int y, int m, int d) {
  return Value::FromDate(Date::FromYmd(y, m, d));
}

// The inventory as an older version wrote it: the first 64 fields, up to and
// including NOTES, without the week fields and what follows them.
db::Layout OldInventoryLayout() {
  const db::Layout& inv = *LayoutFor("INV");
  return db::Layout(inv.begin(), inv.begin() + 64);
}

std::vector<TableRow> OldItems() {
  return {
      {{{"PROD", Text("Blue Widget")},
        {"PLU", Text("100")},
        {"CLASS", Text("TOOLS")},
        {"UNITCOST", Num(1.25)},
        {"UNITPRICE", Num(2.5)},
        {"ONHAND", Num(12)},
        {"LASTUPD", Day(1993, 5, 5)},
        {"JANACT", Num(4)},
        {"DECLST", Num(9)},
        {"PRTFLAG", Value::Logical(true)},
        {"SUPPLIER", Text("Acme Supply")},
        {"NOTES", Value::Memo("Fragile.\r\nKeep dry.")}}},
      {{{"PROD", Text("Red Gadget")},
        {"PLU", Text("ABC")},
        {"UNITCOST", Num(10)},
        {"ONHAND", Num(-3)},
        {"NOTES", Value::Memo(std::string(1500, 'n'))}}},  // a note of several blocks
      {{{"PROD", Text("Gone Item")}, {"PLU", Text("7")}, {"UNITCOST", Num(0.99)}},
       /*deleted=*/true},
      {{{"PROD", Text("Plain Item")}, {"PLU", Text("8")}, {"UNITCOST", Num(3.05)}}},
  };
}

class UpgradeTest : public TableTest {
 protected:
  // Writes the old inventory of SL1 and returns its records as read back.
  std::vector<TableRow> WriteOldInventory() {
    WriteTable("SL1INV.DBF", OldInventoryLayout(), OldItems());
    return ReadTable("SL1INV.DBF");
  }

  // Renames a clean upgrade of the old inventory does, the table engine's own
  // included.
  int RenamesOfAnUpgrade() {
    WriteOldInventory();
    int before = fs_.renames_done();
    EXPECT_TRUE(UpgradeInventory(ws_, "SL1").ok());
    return fs_.renames_done() - before;
  }

  // SL1's inventory is the original old table, untouched.
  void ExpectOriginal(const std::vector<TableRow>& original) {
    EXPECT_EQ(LayoutOf("SL1INV.DBF"), OldInventoryLayout());
    std::vector<TableRow> rows = ReadTable("SL1INV.DBF");
    ASSERT_EQ(rows.size(), original.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].fields, original[i].fields) << "record " << i + 1;
      EXPECT_EQ(rows[i].deleted, original[i].deleted) << "record " << i + 1;
    }
    EXPECT_FALSE(fs_.Exists("SL1OLD.DBF"));
    EXPECT_FALSE(fs_.Exists("SL1OLD.DBT"));
  }

  // SL1's inventory has the current layout and every original record, field by
  // field, with ADJCOST = UNITCOST and the new fields blank.
  void ExpectUpgraded(const std::vector<TableRow>& original) {
    const db::Layout& inv = *LayoutFor("INV");
    EXPECT_EQ(LayoutOf("SL1INV.DBF"), inv);
    std::vector<TableRow> rows = ReadTable("SL1INV.DBF");
    ASSERT_EQ(rows.size(), original.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i + 1));
      std::map<std::string, Value>& f = rows[i].fields;
      for (const auto& [name, value] : original[i].fields) EXPECT_EQ(f[name], value) << name;
      EXPECT_EQ(f["ADJCOST"].number(), original[i].fields.at("UNITCOST").number());
      for (size_t pos = 65; pos <= inv.size(); ++pos) {
        const db::FieldDef& def = inv[pos - 1];
        if (def.name != "ADJCOST") {
          EXPECT_EQ(f[def.name], Value::BlankOf(def)) << def.name;
        }
      }
      EXPECT_EQ(rows[i].deleted, original[i].deleted);
    }
    EXPECT_FALSE(fs_.Exists("SL1OLD.DBF"));
    EXPECT_FALSE(fs_.Exists("SL1OLD.DBT"));
  }
};

TEST_F(UpgradeTest, OnlyTheCurrentLayoutNeedsNoUpgrade) {
  ASSERT_TRUE(MKDBF(ws_, "INV", "SL2INV.DBF").ok());
  WriteOldInventory();
  Result<bool> current = InventoryNeedsUpgrade(ws_, "SL2");
  Result<bool> old = InventoryNeedsUpgrade(ws_, "SL1");
  ASSERT_TRUE(current.ok() && old.ok());
  EXPECT_FALSE(*current);
  EXPECT_TRUE(*old);
  EXPECT_TRUE(InventoryNeedsUpgrade(ws_, "SL3").status().IsNotFound());

  // 123 fields, but not the current layout: each would be read or written
  // wrongly by the routines that go by position or by the layout's widths.
  const db::Layout& inv = *LayoutFor("INV");
  auto moved = [&] {  // JANACT last, every other field one place up
    db::Layout l = inv;
    std::rotate(l.begin() + 27, l.begin() + 28, l.end());
    return l;
  };
  auto changed = [&](const char* name, auto change) {
    db::Layout l = inv;
    for (db::FieldDef& f : l) {
      if (f.name == name) change(f);
    }
    return l;
  };
  struct Case {
    const char* what;
    db::Layout layout;
  } cases[] = {
      {"a field in another place", moved()},
      {"a narrower name", changed("PROD", [](db::FieldDef& f) { f.width = 20; })},
      {"a price without cents", changed("UNITPRICE", [](db::FieldDef& f) { f.decimals = 0; })},
      {"the mark as text", changed("PRTFLAG",
                                   [](db::FieldDef& f) {
                                     f.type = db::FieldType::kCharacter;
                                     f.width = 1;
                                   })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTable("SL4INV.DBF", c.layout, {});
    Result<bool> needed = InventoryNeedsUpgrade(ws_, "SL4");
    ASSERT_TRUE(needed.ok());
    EXPECT_TRUE(*needed);
  }
}

// A table with every current field, in another order and with one more: the
// upgrade puts each value in its place and keeps the adjusted costs.
TEST_F(UpgradeTest, ATableWithEveryFieldElsewhereKeepsEveryValue) {
  db::Layout layout = *LayoutFor("INV");
  std::rotate(layout.begin() + 27, layout.begin() + 28, layout.end());  // JANACT last
  layout.insert(layout.begin() + 5, {"BINNO", db::FieldType::kCharacter, 4, 0});
  std::vector<TableRow> items = {
      {{{"PROD", Text("Blue Widget")},
        {"PLU", Text("100")},
        {"BINNO", Text("A7")},
        {"UNITCOST", Num(1.25)},
        {"ADJCOST", Num(1.1)},
        {"JANACT", Num(4)},
        {"FEBACT", Num(6)},
        {"WK53", Num(2)}}},
  };
  WriteTable("SL1INV.DBF", layout, items);

  Status s = UpgradeInventory(ws_, "SL1");
  ASSERT_TRUE(s.ok()) << s.ToString();
  EXPECT_EQ(LayoutOf("SL1INV.DBF"), *LayoutFor("INV"));
  std::vector<TableRow> rows = ReadTable("SL1INV.DBF");
  ASSERT_EQ(rows.size(), 1u);
  std::map<std::string, Value>& f = rows[0].fields;
  EXPECT_EQ(f["PROD"].text().substr(0, 11), "Blue Widget");
  EXPECT_DOUBLE_EQ(f["UNITCOST"].number(), 1.25);
  EXPECT_DOUBLE_EQ(f["ADJCOST"].number(), 1.1);
  EXPECT_EQ(f["JANACT"].number(), 4);
  EXPECT_EQ(f["FEBACT"].number(), 6);
  EXPECT_EQ(f["WK53"].number(), 2);
  Result<bool> again = InventoryNeedsUpgrade(ws_, "SL1");
  ASSERT_TRUE(again.ok());
  EXPECT_FALSE(*again);
}

TEST_F(UpgradeTest, KeepsEveryItemWithItsNotesAndSetsTheAdjustedCost) {
  std::vector<TableRow> original = WriteOldInventory();
  for (const char* index : {"SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"}) {
    testing::WriteFileBytes(index, "an index of the old table");
  }
  ASSERT_TRUE(ws_.Select(2).Use("SL1INV.DBF").ok());  // open tables are closed first

  Status s = UpgradeInventory(ws_, "SL1");
  ASSERT_TRUE(s.ok()) << s.ToString();
  ExpectUpgraded(original);
  // The old indexes are gone (rebuilt when the sort order is set up), and no
  // work or backup file is left behind.
  EXPECT_EQ(Files(), (std::vector<std::string>{"SL1INV.DBF", "SL1INV.DBT"}));
  Result<bool> again = InventoryNeedsUpgrade(ws_, "SL1");
  ASSERT_TRUE(again.ok());
  EXPECT_FALSE(*again);
}

TEST_F(UpgradeTest, AFailedRenameAtAnyStepPutsTheOriginalBack) {
  int renames = RenamesOfAnUpgrade();
  ASSERT_GE(renames, 4);  // at least the four that swap the tables
  for (int k = 0; k < renames; ++k) {
    SCOPED_TRACE("rename " + std::to_string(k + 1) + " of " + std::to_string(renames) + " fails");
    std::vector<TableRow> original = WriteOldInventory();
    fs_.FailRenames(k, 1);
    EXPECT_FALSE(UpgradeInventory(ws_, "SL1").ok());
    fs_.Heal();
    ExpectOriginal(original);
  }
}

TEST_F(UpgradeTest, AFullDiskAtAnyPointLeavesTheOriginal) {
  // Fills the disk ever later, until the upgrade has room to finish.
  bool finished = false;
  for (uint64_t room = 0; !finished && room < 100000; room += 700) {
    SCOPED_TRACE("disk full after " + std::to_string(room) + " bytes");
    std::vector<TableRow> original = WriteOldInventory();
    fs_.FailWritesAfter(room);
    Status s = UpgradeInventory(ws_, "SL1");
    fs_.Heal();
    if (s.ok()) {
      ExpectUpgraded(original);
      EXPECT_GT(room, 5000u);
      finished = true;
    } else {
      EXPECT_EQ(s.code(), Status::Code::kNoSpace) << s.ToString();
      ExpectOriginal(original);
    }
  }
  EXPECT_TRUE(finished);
}

TEST_F(UpgradeTest, AnUpgradeCutOffBetweenStepsIsRecovered) {
  // The process "dies" after `done` renames: every later rename fails, the
  // undo included. The next start recovers, then upgrades when still needed.
  int renames = RenamesOfAnUpgrade();
  for (int done = 1; done <= renames; ++done) {
    SCOPED_TRACE(std::to_string(done) + " of " + std::to_string(renames) + " renames done");
    std::vector<TableRow> original = WriteOldInventory();
    fs_.FailRenames(done);
    (void)UpgradeInventory(ws_, "SL1");
    fs_.Heal();

    Status recovered = RecoverInventoryUpgrade(ws_, "SL1");
    ASSERT_TRUE(recovered.ok()) << recovered.ToString();
    ASSERT_TRUE(fs_.Exists("SL1INV.DBF"));
    Result<bool> needed = InventoryNeedsUpgrade(ws_, "SL1");
    ASSERT_TRUE(needed.ok());
    EXPECT_EQ(*needed, done < renames);  // the last rename completes the upgrade
    if (*needed) {
      ExpectOriginal(original);
      ASSERT_TRUE(UpgradeInventory(ws_, "SL1").ok());
    }
    ExpectUpgraded(original);
  }
}

// An old inventory written by an independent dBASE writer (Python's dbf
// module), with fields in another order and one the current layout lacks.
TEST_F(UpgradeTest, UpgradesATableFromAnIndependentWriter) {
  const char* script = R"(
import datetime, dbf, sys
t = dbf.Table(sys.argv[1], 'PLU C(10); PROD C(30); OLDCODE C(5); UNITCOST N(7,2); '
              'UNITPRICE N(7,2); ONHAND N(6,0); LASTUPD D; PRTFLAG L; NOTES M',
              dbf_type='db3', codepage='cp437')
t.open(dbf.READ_WRITE)
t.append(('100', 'Blue Widget', 'X1', 1.25, 2.5, 12, datetime.date(1993, 5, 5), True,
          'Fragile.\r\nKeep dry.'))
t.append(('ABC', 'Red Gadget', 'X2', 10.0, 19.99, -3, None, False, ''))
t.append(('7', 'Long Note', 'X3', 0.5, 1.0, 0, None, False, 'x' * 1200))
t.close()
)";
  std::ofstream("write_old.py") << script;
  ASSERT_EQ(std::system("/usr/bin/python3 write_old.py SL3INV.DBF"), 0)
      << "needs /usr/bin/python3 with Debian's python3-dbf";

  Status s = UpgradeInventory(ws_, "SL3");
  ASSERT_TRUE(s.ok()) << s.ToString();
  EXPECT_EQ(LayoutOf("SL3INV.DBF"), *LayoutFor("INV"));
  std::vector<TableRow> rows = ReadTable("SL3INV.DBF");
  ASSERT_EQ(rows.size(), 3u);
  struct Expected {
    const char* plu;
    const char* prod;
    double cost, price, onhand;
    Date lastupd;
    bool mark;
    std::string notes;
  } expected[] = {
      {"100", "Blue Widget", 1.25, 2.5, 12, Date::FromYmd(1993, 5, 5), true,
       "Fragile.\r\nKeep dry."},
      {"ABC", "Red Gadget", 10, 19.99, -3, Date(), false, ""},
      {"7", "Long Note", 0.5, 1, 0, Date(), false, std::string(1200, 'x')},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].plu);
    std::map<std::string, Value>& f = rows[i].fields;
    EXPECT_EQ(f["PLU"], Value::Char((expected[i].plu + std::string(10, ' ')).substr(0, 10)));
    EXPECT_EQ(f["PROD"].text().substr(0, f["PROD"].text().find_last_not_of(' ') + 1),
              expected[i].prod);
    EXPECT_DOUBLE_EQ(f["UNITCOST"].number(), expected[i].cost);
    EXPECT_DOUBLE_EQ(f["ADJCOST"].number(), expected[i].cost);
    EXPECT_DOUBLE_EQ(f["UNITPRICE"].number(), expected[i].price);
    EXPECT_DOUBLE_EQ(f["ONHAND"].number(), expected[i].onhand);
    EXPECT_EQ(f["LASTUPD"].date(), expected[i].lastupd);
    EXPECT_EQ(f["PRTFLAG"].logical(), expected[i].mark);
    EXPECT_EQ(f["NOTES"].text(), expected[i].notes);
    EXPECT_EQ(f["CLASS"].text(), std::string(13, ' '));  // lacking in the old table
    EXPECT_EQ(f["WK53"].number(), 0);
  }
}

db::Layout OldLocationListLayout() {
  return {{"LOC", db::FieldType::kCharacter, 3, 0},
          {"TAX1NAME", db::FieldType::kCharacter, 20, 0},
          {"TAX1", db::FieldType::kNumeric, 6, 3},
          {"LOCMSG", db::FieldType::kCharacter, 70, 0}};
}

std::vector<TableRow> OldLocations() {
  return {{{{"LOC", Text("SL1")},
            {"TAX1NAME", Text("State tax")},
            {"TAX1", Num(6.5)},
            {"LOCMSG", Text("Thank you!")}}},
          {{{"LOC", Text("WHS")}, {"TAX1", Num(7.125)}}}};
}

TEST_F(UpgradeTest, TheLocationListGetsTheNewLayoutAndStartValues) {
  WriteTable("TILLOC.DBF", OldLocationListLayout(), OldLocations());
  std::vector<TableRow> original = ReadTable("tilloc.dbf");
  Result<bool> needed = LocationListNeedsUpgrade(ws_);
  ASSERT_TRUE(needed.ok());
  EXPECT_TRUE(*needed);

  Status s = UpgradeLocationList(ws_);
  ASSERT_TRUE(s.ok()) << s.ToString();
  EXPECT_EQ(LayoutOf("tilloc.dbf"), *LayoutFor("TILLOC"));
  EXPECT_EQ(Files(), std::vector<std::string>{"TILLOC.DBF"});  // no temp-z99.dbf left
  std::vector<TableRow> rows = ReadTable("tilloc.dbf");
  ASSERT_EQ(rows.size(), 2u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(original[i].fields["LOC"].text());
    std::map<std::string, Value>& f = rows[i].fields;
    for (const auto& [name, value] : original[i].fields) EXPECT_EQ(f[name], value) << name;
    ExpectLocationStartValues(f);
  }
  needed = LocationListNeedsUpgrade(ws_);
  ASSERT_TRUE(needed.ok());
  EXPECT_FALSE(*needed);
}

// An invoice number in use goes on after the upgrade; a location that has
// none gets the start value.
TEST_F(UpgradeTest, TheLocationListUpgradeKeepsInvoiceNumbersInUse) {
  const db::Layout old = {{"LOC", db::FieldType::kCharacter, 3, 0},
                          {"TAX1NAME", db::FieldType::kCharacter, 20, 0},
                          {"TAX1", db::FieldType::kNumeric, 6, 3},
                          {"INVOICE", db::FieldType::kNumeric, 10, 0}};
  WriteTable("tilloc.dbf", old,
             {{{{"LOC", Text("SL1")}, {"INVOICE", Num(4711)}}},
              {{{"LOC", Text("WHS")}, {"INVOICE", Num(0)}}},
              {{{"LOC", Text("OUT")}, {"INVOICE", Num(1)}}}});
  ASSERT_TRUE(UpgradeLocationList(ws_).ok());
  std::vector<TableRow> rows = ReadTable("tilloc.dbf");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields["INVOICE"].number(), 4711);
  EXPECT_EQ(rows[1].fields["INVOICE"].number(), 1001);
  EXPECT_EQ(rows[2].fields["INVOICE"].number(), 1);
  EXPECT_EQ(rows[0].fields["COPIES"].number(), 1);  // the other start values as ever
}

TEST_F(UpgradeTest, AFailedLocationListUpgradeLeavesTheOldList) {
  WriteTable("tilloc.dbf", OldLocationListLayout(), OldLocations());
  std::vector<TableRow> original = ReadTable("tilloc.dbf");
  fs_.FailRenames();
  EXPECT_FALSE(UpgradeLocationList(ws_).ok());
  fs_.Heal();
  EXPECT_EQ(LayoutOf("tilloc.dbf"), OldLocationListLayout());
  std::vector<TableRow> rows = ReadTable("tilloc.dbf");
  ASSERT_EQ(rows.size(), original.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].fields, original[i].fields);
  EXPECT_EQ(Files(), std::vector<std::string>{"tilloc.dbf"});
}

}  // namespace
}  // namespace tillora::data
