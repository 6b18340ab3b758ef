// Restores from a folder standing for drive A:: a location new to the list,
// one replacing the shop's files, what is checked before anything is
// replaced, and a medium that fails half-way.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/mkdbf.h"
#include "screen/console/key.h"
#include "support/temp_dir.h"
#include "utilities_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class RestoreTest : public UtilitiesTest {
 protected:
  // A backup of location `code` on drive A: with `items` items.
  void PutOnMedium(const std::string& code, int items) {
    // The workspace is local, so it is gone before a test reads the files' bytes. PLUs run from
    // 501, and each item has a memo, which gives the DBT file contents to compare.
    db::Workspace ws(*fs_, clock_);
    ASSERT_TRUE(data::MKDBF(ws, "INV", OnA(code + "INV")).ok());
    for (int i = 1; i <= items; ++i) {
      AppendRecord(ws, OnA(code + "INV"),
                   {{"PLU", Text(std::to_string(500 + i))},
                    {"PROD", Text("BACKED UP " + code)},
                    {"NOTES", db::Value::Memo("note " + std::to_string(i))}});
    }
  }
  // The keys that restore `code` from drive A:.
  void RestoreKeys(const std::string& code) {
    term_.Key(keys::kEnter);  // " A: Floppy Drive "
    term_.Type(code).Key(keys::kEnter);
    term_.Key(keys::kEnter);  // "Place Diskette For ..."
  }
  std::string Shop(const std::string& name) { return ReadFileBytes(dir_.file(name)); }
  std::string Medium(const std::string& name) { return ReadFileBytes(OnA(name)); }
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const TableRow& row : Records("tilloc.dbf")) codes.push_back(row.fields.at("LOC").text());
    return codes;
  }
  // A name containing ".~" counts as a staged copy left behind. The tests ask for none after a
  // success as well as after a failure.
  bool NoStagedFiles() {
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      if (e.path().filename().string().find(".~") != std::string::npos) return false;
    }
    return true;
  }
};

TEST_F(RestoreTest, ALocationNewToTheListIsAddedWithTheStartValuesAndTheReminder) {
  MakeShop({"SL1"});
  PutOnMedium("XYZ", 2);
  // These indexes belong to no table in the shop. Left in place, they would be taken for indexes
  // of the restored table, so the restore has to remove them.
  WriteFileBytes(dir_.file("XYZNAME.NTX"), "stale index");
  WriteFileBytes(dir_.file("XYZCODE.NTX"), "stale index");
  // Snapshot 0 is the drive menu, 1 the location prompt, 2 the diskette prompt and 3 the reminder,
  // which the last Enter dismisses. The code is typed in lower case and must come out as XYZ.
  term_.Snap();
  term_.Key(keys::kEnter).Snap();
  term_.Type("xyz").Key(keys::kEnter).Snap();
  term_.Key(keys::kEnter).Snap();
  term_.Key(keys::kEnter);
  Run("RESTORE");
  EXPECT_TRUE(SnapHas(0, "┤ RESTORE FROM ├"));
  EXPECT_TRUE(SnapHas(0, " B: Floppy Drive "));
  EXPECT_TRUE(SnapHas(1, "Location To Restore (F1 For Help)"));
  EXPECT_TRUE(SnapHas(2, "Place Diskette For XYZ In Drive A:"));
  EXPECT_TRUE(SnapHas(2, "Then Press ENTER Or ESCAPE To Quit"));
  for (const char* line :
       {"If You Use The Point-Of-Sale Feature", "In Tillora+ Please Use The POS Setup",
        "Screen To Enter Your Preferences For", "This Location."}) {
    EXPECT_TRUE(SnapHas(3, line)) << line;
  }
  // Both files are compared byte for byte with the medium, so a copy that merely opens with the
  // right number of records would not pass.
  EXPECT_EQ(Shop("XYZINV.DBF"), Medium("XYZINV.DBF"));
  EXPECT_EQ(Shop("XYZINV.DBT"), Medium("XYZINV.DBT"));
  EXPECT_EQ(RecordCount("XYZINV.DBF"), 2u);
  EXPECT_FALSE(FileExists("XYZNAME.NTX"));
  EXPECT_FALSE(FileExists("XYZCODE.NTX"));
  EXPECT_TRUE(NoStagedFiles());

  EXPECT_EQ(Codes(), (std::vector<std::string>{"SL1", "XYZ"}));
  // Row 1 is the record added after SL1. Its values come from the restore itself, since the medium
  // holds just the inventory table and its memo file.
  const TableRow xyz = Records("tilloc.dbf")[1];
  EXPECT_EQ(xyz.fields.at("PRTYPE").number(), 1);
  EXPECT_EQ(xyz.fields.at("INVOICE").number(), 1001);
  EXPECT_EQ(xyz.fields.at("STARTLINE").number(), 1);
  EXPECT_EQ(xyz.fields.at("COPIES").number(), 1);
  EXPECT_TRUE(xyz.fields.at("PE").logical());
  EXPECT_TRUE(xyz.fields.at("LOCLINEPOS").logical());
  EXPECT_FALSE(xyz.fields.at("CDATA").logical());
  EXPECT_EQ(app_->g.XLOC, "   ") << "no location is current";
}

TEST_F(RestoreTest, ALocationInTheListGetsItsFilesBackWithoutTheReminder) {
  // Five items in the shop against two on the medium make the old and the restored table differ,
  // so the byte comparison shows which one is there.
  MakeShop({"SL1"}, 5);
  PutOnMedium("SL1", 2);
  const std::string list = Shop("tilloc.dbf");
  RestoreKeys("SL1");
  // This snapshot is taken if the routine waits for one more key. A count of 0 below therefore
  // proves that no reminder or other message came up.
  term_.Snap();
  Run("RESTORE");
  EXPECT_EQ(term_.snapshots().size(), 0u) << "nothing more was asked";
  EXPECT_EQ(Shop("SL1INV.DBF"), Medium("SL1INV.DBF"));
  EXPECT_EQ(Shop("SL1INV.DBT"), Medium("SL1INV.DBT"));
  // The location list stays the same to the byte: a code already in it gets neither a second
  // record nor new start values.
  EXPECT_EQ(Shop("tilloc.dbf"), list);
  // The old indexes described the five replaced records, so they are gone until the location is
  // chosen again.
  for (const char* f : {"SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"}) EXPECT_FALSE(FileExists(f));
  EXPECT_EQ(app_->g.XLOC, "   ");
}

// After the restore the bar asks for a location, and the restored one works:
// its indexes are built when it is chosen.
TEST_F(RestoreTest, TheLocationChooserRunsAfterARestore) {
  MakeShop({"SL1"}, 5);
  PutOnMedium("SL1", 2);
  term_.Idle();
  // Three steps right go from the Inventory pull-down to the Utility one, where R picks the
  // restore.
  for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);
  term_.Key('R');
  RestoreKeys("SL1");
  // The restore is over at this point, and the next thing to wait for a key is the location
  // chooser, which becomes snapshot 0.
  term_.Snap();
  term_.Key(keys::kEnter);   // SL1 chosen
  term_.Key(keys::kEnter);   // its sort order: product name
  term_.Key(keys::kEscape);  // the Inventory pull-down the bar opens
  QuitFromBar();
  RunProgram(Settings());
  EXPECT_TRUE(SnapHas(0, " SELECT LOCATION"));
  EXPECT_EQ(term_.snapshots()[0].TextAt(7, 34, 3), "SL1");
  EXPECT_EQ(app_->g.XLOC, "SL1");
  EXPECT_EQ(app_->g.INDXFL, "SL1NAME");
  // Two records are the medium's table; the shop's own had five. The three indexes checked next
  // were rebuilt by choosing the location, as the restore leaves none.
  EXPECT_EQ(RecordCount("SL1INV.DBF"), 2u);
  for (const char* f : {"SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"}) EXPECT_TRUE(FileExists(f));
}

TEST_F(RestoreTest, NothingIsReplacedUnlessBothFilesAreOnTheMediumAndTheTableReads) {
  MakeShop({"SL1"});
  const std::string table = Shop("SL1INV.DBF");
  const std::string memo = Shop("SL1INV.DBT");
  struct Case {
    const char* what;
    const char* missing;  // erased from the medium
    bool garbled;         // the table on the medium is no table
    const char* message;
  } cases[] = {
      {"no table", "SL1INV.DBF", false, "File A:SL1INV.DBF Not Found"},
      {"no memo file", "SL1INV.DBT", false, "File A:SL1INV.DBT Not Found"},
      {"an unreadable table", nullptr, true, "SL1 Inventory Was Not Restored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The medium is made afresh for each case because the one before it removed or overwrote a
    // file there.
    PutOnMedium("SL1", 2);
    if (c.missing != nullptr) std::filesystem::remove(OnA(c.missing));
    // The file is present but holds 600 bytes of x, so it passes a check for existence and fails
    // when it is read as a table.
    if (c.garbled) WriteFileBytes(OnA("SL1INV.DBF"), std::string(600, 'x'));
    RestoreKeys("SL1");
    // The first snapshot is the message, Enter dismisses it, and the second shows what is asked
    // next. The script then runs out, which acts as Escape and ends the routine.
    term_.Snap().Key(keys::kEnter).Snap();
    Run("RESTORE");
    // Each case adds two snapshots, so counting back two from the end finds this case's message
    // whatever came before.
    size_t snap = term_.snapshots().size() - 2;
    EXPECT_TRUE(SnapHas(snap, c.message));
    // Checked in both directions: the line has to appear for a missing file and has to be absent
    // for a garbled one.
    EXPECT_EQ(SnapHas(snap, "File Or Disk Not Available"), c.missing != nullptr);
    if (c.garbled) {
      EXPECT_TRUE(SnapHas(snap, "SL1INV.DBF"));
    }
    EXPECT_TRUE(SnapHas(snap + 1, "Location To Restore (F1 For Help)")) << "asked again";
    EXPECT_EQ(Shop("SL1INV.DBF"), table);
    EXPECT_EQ(Shop("SL1INV.DBT"), memo);
    // A restore that fails keeps the current location, while one that succeeds leaves three blanks
    // here.
    EXPECT_EQ(app_->g.XLOC, "SL1");
    EXPECT_TRUE(NoStagedFiles());
  }
}

TEST_F(RestoreTest, CodesAreCheckedAsNewLocationCodesAre) {
  MakeShop({"SL1"});
  struct Case {
    const char* typed;
    bool refused;  // "Invalid Location Code", then asked again; else the restore ends
  } cases[] = {{"1AB", true}, {" AB", true}, {"A/B", true}, {"A.B", true},
               {"DBF", true}, {"txt", true}, {"AB", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const size_t snaps = term_.snapshots().size();
    term_.Key(keys::kEnter).Type(c.typed).Key(keys::kEnter);
    if (c.refused) term_.Snap();
    Run("RESTORE");
    // A snapshot is queued for refused codes alone, so the count grows by one or not at all. The
    // assertion stops the test before the index below could run past the end.
    ASSERT_EQ(term_.snapshots().size(), snaps + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_TRUE(SnapHas(snaps, "Invalid Location Code"));
    }
    // AB is a valid code, but no backup of it was put on the medium, so even the accepted case
    // must leave the list as it was.
    EXPECT_EQ(Codes(), std::vector<std::string>{"SL1"});
    EXPECT_EQ(app_->g.XLOC, "SL1");
  }
}

TEST_F(RestoreTest, AMediumFailingHalfWayLeavesTheShopsFiles) {
  MakeShop({"SL1"}, 5);
  PutOnMedium("SL1", 2);
  const std::string table = Shop("SL1INV.DBF");
  const std::string memo = Shop("SL1INV.DBT");
  const uint64_t medium_table = std::filesystem::file_size(OnA("SL1INV.DBF"));
  // Half the table's size stops the copying inside the table. The table's size plus 100 leaves
  // room for a whole table but not for the memo file as well.
  for (uint64_t budget : {medium_table / 2, medium_table + 100}) {
    SCOPED_TRACE(budget);
    // The fault is set after the shop and the medium have been written, so their own writes don't
    // use up the budget. Heal lifts it again before the next case.
    fault_->FailWritesAfter(budget);
    RestoreKeys("SL1");
    term_.Snap().Key(keys::kEnter);
    Run("RESTORE");
    fault_->Heal();
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1, "SL1 Inventory Was Not Restored"));
    EXPECT_EQ(Shop("SL1INV.DBF"), table);
    EXPECT_EQ(Shop("SL1INV.DBT"), memo);
    // The index has to survive too: it still matches the old table, which stays in use.
    EXPECT_TRUE(FileExists("SL1NAME.NTX"));
    EXPECT_TRUE(NoStagedFiles());
  }
}

}  // namespace
}  // namespace tillora::testing
