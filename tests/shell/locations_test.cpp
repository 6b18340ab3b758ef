// Choosing, creating and deleting store locations, and the empty-inventory guard.
#include <gtest/gtest.h>

#include <set>

#include "data/layouts.h"
#include "screen/console/key.h"
#include "shell/locations.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// Keys are queued on term_ before the program or routine runs, and each Snap records the screen
// when the script reaches it, so SnapHas(n, ...) means the n-th Snap of the test, counted from 0.
// One key too many or too few shifts what all later keys answer.
class LocationsTest : public ShopTest {
 protected:
  // From the Inventory pull-down start-up opens, to the Location menu.
  void ToLocationMenu() {
    // Inventory, Sales, Reports, Utility: three steps right reach Utility, whose " Location  "
    // prompt answers to L.
    for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);
    term_.Key('L');
  }

  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const TableRow& row : Records("tilloc.dbf")) codes.push_back(row.fields.at("LOC").text());
    return codes;
  }
};

// Starts the Utility pull-down through RunRoutine, without the program's start-up, so the script
// needs no walk along the bar and no QuitFromBar. XLOC and INDXFL must still belong to SL1 after
// the message.
TEST_F(LocationsTest, TheLocationMenuRunsFromTheUtilityPullDownOfTheCurrentLocation) {
  MakeShop({"SL1"});
  term_.Key('L').Snap().Key('C').Snap().Key(keys::kEnter);
  RunRoutine("UTILS");
  EXPECT_TRUE(SnapHas(0, " Change Location "));
  EXPECT_TRUE(SnapHas(1, "SL1 Is The Only Location"));
  EXPECT_EQ(app_->g.XLOC, "SL1");
  EXPECT_EQ(app_->g.INDXFL, "SL1CODE");
}

TEST_F(LocationsTest, ChangeWithOneLocationSaysItIsTheOnlyOne) {
  MakeShop({"SL1"});
  term_.Idle();
  ToLocationMenu();
  term_.Snap().Key('C').Snap().Key(keys::kEnter);
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "┤ SELECT ├"));
  EXPECT_TRUE(SnapHas(0, " Change Location "));
  EXPECT_TRUE(SnapHas(1, "SL1 Is The Only Location"));
  EXPECT_TRUE(SnapHas(1, "That Has Been Set Up."));
  EXPECT_EQ(app_->g.XLOC, "SL1");
}

TEST_F(LocationsTest, ChangeLeftWithoutAChoiceKeepsTheLocationInUse) {
  MakeShop({"SL1", "SL2", "SL3"});
  // SL3 stays in the location list while its inventory is gone, so the chooser still offers it and
  // the check for the file has to stop the change.
  ASSERT_TRUE(fs_->Erase(dir_.file("SL3INV.DBF")).ok());
  // Escape in the chooser; or SL3, whose inventory is missing, then no new
  // location and " No   " in the Exit pull-down.
  term_.Key('C').Key(keys::kEscape);
  RunRoutine("LOC", "SL2");
  EXPECT_EQ(app_->g.XLOC, "SL2");
  term_.Key('C').Key(keys::kEnd).Key(keys::kEnter).Snap().Key(keys::kEnter);
  term_.Key(keys::kRight).Key(keys::kEnter).Key('N');
  RunRoutine("LOC", "SL2");
  EXPECT_TRUE(SnapHas(0, "Inventory File SL3INV.DBF Is Missing"));
  EXPECT_EQ(app_->g.XLOC, "SL2");
  EXPECT_EQ(app_->g.LISTFL, "SL2INV");
  EXPECT_EQ(app_->g.INDXFL, "SL2CODE");
}

// Runs the whole program once per code. Refused are codes that start with a digit or a blank,
// codes with a slash, dot or backslash, and seven reserved words such as DBF, where "dbt" shows
// that case makes no difference. Two codes fail in another way: AB is dropped without a message,
// and SL1 exists already.
TEST_F(LocationsTest, NewLocationCodesAreCheckedBeforeAnythingIsCreated) {
  struct Case {
    const char* typed;
    bool refused;  // "Invalid Location Code"
  } cases[] = {{"1AB", true},  {" AB", true}, {"AB", false}, {"A/B", true}, {"A.B", true},
               {"A\\B", true}, {"DBF", true}, {"dbt", true}, {"NTX", true}, {"CFG", true},
               {"TXT", true},  {"DTA", true}, {"HDR", true}, {"SL1", false}};
  MakeShop({"SL1"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    term_.Idle();
    ToLocationMenu();
    term_.Key('N').Type(c.typed).Key(keys::kEnter).Snap();
    bool silent = std::string(c.typed) == "AB";
    // AB brings up no box, so a further Enter would be taken by the menus instead of a message.
    if (!silent) term_.Key(keys::kEnter);  // the message box
    QuitFromBar();
    // Snapshots pile up over the runs of one test, so the count before a run is the index of the
    // snapshot that run takes: 0 for "1AB", 1 for " AB", up to 13 for "SL1".
    size_t snap = term_.snapshots().size();
    RunProgram();
    EXPECT_EQ(SnapHas(snap, "Invalid Location Code"), c.refused);
    EXPECT_EQ(Codes(), std::vector<std::string>{"SL1"});
  }
  // Looks at the last snapshot, so SL1 has to stay the last case of the table.
  EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1, "SL1 ALREADY EXISTS"));
}

// While the code is typed the location list is the current table: F3 finds
// records there but no item code or name is wanted.
TEST_F(LocationsTest, F3AtTheNewLocationCodeSaysWhenTheLookUpIsAvailable) {
  MakeShop({"SL1"});
  term_.Idle();
  ToLocationMenu();
  term_.Key('N').Key(keys::kF3).Snap().Key(keys::kEnter).Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "Item Name Or Code Lookup Is Available"));
  EXPECT_TRUE(SnapHas(0, "Only When Searching Records"));
  EXPECT_FALSE(SnapHas(0, "No Items To Look Up"));
  EXPECT_EQ(Codes(), std::vector<std::string>{"SL1"});
}

TEST_F(LocationsTest, ANewLocationCopiesNothingUnlessAskedAndBecomesCurrent) {
  MakeShop({"SL1"});
  // The bytes of SL1's files before the run; comparing them at the end shows that setting up A B
  // wrote nothing into the files of the location that was current.
  std::string name_index = ReadFileBytes(dir_.file("SL1NAME.NTX"));
  std::string table = ReadFileBytes(dir_.file("SL1INV.DBF"));
  term_.Idle();
  ToLocationMenu();
  // A blank inside a code is accepted, unlike one at its start, and goes into the file names as it
  // is: A BINV.DBF, A BNAME.NTX.
  term_.Key('N').Snap().Type("A B").Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);   // " YES ": the code is correct
  term_.Snap().Key(keys::kEscape);  // copy the product line? Escape counts as No
  term_.Snap().Key(keys::kEnter);   // "A B Is Now The Active Location"
  QuitFromBar();
  RunProgram();
  EXPECT_EQ(term_.snapshots()[0].TextAt(5, 68, 1), "╔");
  EXPECT_EQ(term_.snapshots()[0].TextAt(6, 69, 4), "Used");
  EXPECT_EQ(term_.snapshots()[0].TextAt(9, 70, 3), "SL1");
  EXPECT_TRUE(SnapHas(1, "  The New Location Code Is A B - Is This Correct ?"));
  EXPECT_TRUE(SnapHas(2, "If A B it will be carrying the same product line as a location you"));
  EXPECT_EQ(term_.snapshots()[2].TextAt(15, 8, 1), "╓");  // the question at (15, 8)
  EXPECT_TRUE(SnapHas(3, "A B Is Now The Active Location"));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"SL1", "A B"}));
  EXPECT_EQ(app_->g.XLOC, "A B");
  // The change must reach the stored configuration as well as the globals of this run.
  EXPECT_EQ(ConfigField(1, "LOC").text(), "A B");
  EXPECT_EQ(RecordCount("A BINV.DBF"), 0u);
  for (const char* f : {"A BNAME.NTX", "A BCODE.NTX", "A BALPHA.NTX"}) EXPECT_TRUE(FileExists(f));
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1NAME.NTX")), name_index);
  EXPECT_EQ(ReadFileBytes(dir_.file("SL1INV.DBF")), table);
}

// The location list can lose a location whose files stay (a list re-created
// when it was missing, or restored from an older backup): setting the code up
// again takes its items over instead of creating the inventory empty.
TEST_F(LocationsTest, ANewLocationKeepsTheItemsAnInventoryOfItsCodeHoldsAlready) {
  MakeShop({"SL1", "SL2"});
  {
    // The workspace has a block of its own so that it is destroyed before the routine opens the
    // same files.
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& list = ws.Select(1);
    ASSERT_TRUE(list.Use("tilloc.dbf").ok());
    ASSERT_TRUE(list.GoTo(2).ok());
    // Delete only marks the record and Pack takes it out. SL1 is then the one entry left, while
    // SL2INV.DBF and its items stay on the disk.
    ASSERT_TRUE(list.Delete().ok());
    ASSERT_TRUE(list.Pack().ok());
    ASSERT_TRUE(list.Close().ok());
  }
  term_.Key('N').Type("SL2").Key(keys::kEnter).Key(keys::kEnter);
  term_.Snap().Key(keys::kEnter);  // the items are kept: no copy is offered
  term_.Snap().Key(keys::kEnter);
  RunRoutine("LOC");
  EXPECT_TRUE(SnapHas(0, "Inventory File SL2INV.DBF Already Holds Items"));
  EXPECT_TRUE(SnapHas(1, "SL2 Is Now The Active Location"));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"SL1", "SL2"}));
  EXPECT_EQ(app_->g.XLOC, "SL2");
  EXPECT_EQ(RecordCount("SL2INV.DBF"), 3u);
  EXPECT_EQ(Records("SL2INV.DBF")[0].fields.at("PROD").text().substr(0, 6), "ITEM 1");
}

TEST_F(LocationsTest, CopyingAProductLineResetsSalesAndStockAndKeepsTheProduct) {
  MakeShop({"SL1"}, 0);
  {
    // One record with something in each field, since a blank source field would look the same
    // whether it was copied or reset.
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& area = ws.Select(1);
    ASSERT_TRUE(area.Use("SL1INV").ok());
    ASSERT_TRUE(area.AppendBlank().ok());
    // Every field gets a value of its type that is not blank.
    for (int pos = 1; pos <= area.FieldCount(); ++pos) {
      const db::FieldDef& f = area.layout()[pos - 1];
      Value v = f.type == db::FieldType::kCharacter ? Value::Char("X" + f.name)
                : f.type == db::FieldType::kNumeric ? Value::Number(pos, f.width, f.decimals)
                : f.type == db::FieldType::kDate    ? Value::FromDate(Date::FromYmd(2026, 3, 4))
                : f.type == db::FieldType::kLogical ? Value::Logical(true)
                                                    : Value::Memo("note of the item");
      ASSERT_TRUE(area.Put(pos, v).ok()) << f.name;
    }
    ASSERT_TRUE(area.Close().ok());
  }
  term_.Idle();
  ToLocationMenu();
  term_.Key('N').Type("CPY").Key(keys::kEnter).Key(keys::kEnter);
  term_.Key(keys::kEnter);         // " YES ": copy
  term_.Snap().Key(keys::kEnter);  // the source: SL1
  term_.Key(keys::kEnter);         // "CPY Is Now The Active Location"
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, " COPY FROM LOCATION"));

  // 96 names: 11 listed singly, 24 for the months (ACT and LST), 8 for YTD1 to YTD4 and PRICE1 to
  // PRICE4, and 53 weeks. The loop below looks up each field of the layout here, so a field not
  // named in this set is expected to be copied, and a name that no field has goes unnoticed.
  const std::set<std::string> reset = [] {
    std::set<std::string> names = {"RECVD",    "ONHAND",   "ONORDER",  "BKORDER",
                                   "LASTUPD",  "ORDATE",   "LASTSHIP", "BKRECV",
                                   "YTDTOTAL", "YTDGROSS", "PRTFLAG"};
    for (const char* m :
         {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}) {
      names.insert(std::string(m) + "ACT");
      names.insert(std::string(m) + "LST");
    }
    for (int i = 1; i <= 4; ++i) {
      names.insert("YTD" + std::to_string(i));
      names.insert("PRICE" + std::to_string(i));
    }
    for (int w = 1; w <= 53; ++w) names.insert("WK" + std::to_string(w));
    return names;
  }();
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& source = ws.Select(1);
  db::WorkArea& copy = ws.Select(2);
  ASSERT_TRUE(source.Use("SL1INV").ok());
  ASSERT_TRUE(copy.Use("CPYINV").ok());
  // The loop compares the record each table stands on after Use, so the copy must hold exactly
  // that one record.
  ASSERT_EQ(copy.RecCount(), 1u);
  for (int pos = 1; pos <= copy.FieldCount(); ++pos) {
    const db::FieldDef& f = copy.layout()[pos - 1];
    SCOPED_TRACE(f.name);
    if (reset.count(f.name)) {
      EXPECT_EQ(copy.Get(pos), Value::BlankOf(f));
    } else {
      EXPECT_EQ(copy.Get(pos), source.Get(pos));
    }
  }
  // Equality alone would also hold if both tables had lost the value; these literals tie the copy
  // to what was written above.
  EXPECT_EQ(copy.Get("NOTES").text(), "note of the item");
  EXPECT_EQ(copy.Get("PROD").text().substr(0, 5), "XPROD");
}

TEST_F(LocationsTest, AnAbandonedCopyRemovesTheNewLocationRecord) {
  MakeShop({"SL1"});
  term_.Idle();
  ToLocationMenu();
  term_.Key('N').Type("NEW").Key(keys::kEnter).Key(keys::kEnter);
  term_.Key(keys::kEnter);   // copy: YES
  // The code is confirmed and the copy accepted by now, so the set-up is already under way. Giving
  // up here must still leave the list without NEW and SL1 as the location in use.
  term_.Key(keys::kEscape);  // no source picked
  term_.Snap().Key(keys::kEnter);
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "Invalid File Selection"));
  EXPECT_TRUE(SnapHas(0, "New Location Setup"));
  EXPECT_TRUE(SnapHas(0, "Was Abandoned"));
  EXPECT_EQ(Codes(), std::vector<std::string>{"SL1"});
  EXPECT_TRUE(FileExists("NEWINV.DBF"));  // the empty table stays
  EXPECT_EQ(app_->g.XLOC, "SL1");
}

TEST_F(LocationsTest, DeletingTheCurrentLocationErasesItsFilesAndAsksForAnother) {
  MakeShop({"SL1", "SL2"});
  // An order file carries the location code as its extension. It is here to show that deleting SL1
  // does not take whatever has SL1 in its name.
  WriteFileBytes(dir_.file("ORDER1.SL1"), "an order");
  term_.Idle();
  ToLocationMenu();
  term_.Key('D').Snap().Key(keys::kEnter);           // SL1
  // The question opens on " No ", so Right is needed to reach " Yes "; a bare Enter would delete
  // nothing.
  term_.Snap().Nav(keys::kRight).Key(keys::kEnter);  // " Yes "
  // SL1 was the location in use, so its deletion leads to the chooser, where only SL2 is left, and
  // then to the sort order. Taking the first order, Product Name, is what makes INDXFL SL2NAME.
  term_.Snap().Key(keys::kEnter);                    // the chooser: SL2
  term_.Key(keys::kEnter);                           // the sort order: Product Name
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, " DELETE LOCATION"));
  EXPECT_TRUE(SnapHas(1, "  Files For SL1 Will Be Deleted - Do You Want To Proceed ?"));
  EXPECT_TRUE(SnapHas(2, " SELECT LOCATION"));
  EXPECT_EQ(Codes(), std::vector<std::string>{"SL2"});
  for (const char* f : {"SL1INV.DBF", "SL1INV.DBT", "SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"}) {
    EXPECT_FALSE(FileExists(f)) << f;
  }
  EXPECT_TRUE(FileExists("ORDER1.SL1"));
  EXPECT_TRUE(FileExists("SL2INV.DBF"));
  EXPECT_EQ(app_->g.XLOC, "SL2");
  EXPECT_EQ(app_->g.INDXFL, "SL2NAME");
}

// MakeShop writes TXT straight into the list, past the check that refuses it as a new code.
// Deleting must not apply that check. TXT is not the location in use, so no chooser follows and
// the script goes straight to QuitFromBar.
TEST_F(LocationsTest, ALocationWithACodeNowRefusedCanStillBeDeleted) {
  MakeShop({"SL1", "TXT"});
  term_.Idle();
  ToLocationMenu();
  term_.Key('D').Nav(keys::kDown).Key(keys::kEnter);  // TXT
  term_.Nav(keys::kRight).Key(keys::kEnter);          // " Yes "
  QuitFromBar();
  RunProgram();
  EXPECT_EQ(Codes(), std::vector<std::string>{"SL1"});
  EXPECT_FALSE(FileExists("TXTINV.DBF"));
  EXPECT_TRUE(FileExists("SL1INV.DBF"));
}

TEST_F(LocationsTest, EscapeOrNoAtTheDeleteQuestionDeletesNothing) {
  MakeShop({"SL1", "SL2"});
  term_.Idle();
  ToLocationMenu();
  term_.Key('D').Key(keys::kEnter).Key(keys::kEscape);
  term_.Key(keys::kEnter);                                      // the bar: open Utility again
  term_.Key('L').Key('D').Key(keys::kEnter).Key(keys::kEnter);  // " No "
  QuitFromBar();
  RunProgram();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"SL1", "SL2"}));
  EXPECT_TRUE(FileExists("SL1INV.DBF"));
}

// The program may not go on without a location: Escape at the code brings the message and then the
// code field once more. No other location is left to copy from, so the script answers no copy
// question after the confirmation.
TEST_F(LocationsTest, DeletingTheOnlyLocationInsistsOnANewOne) {
  MakeShop({"SL1"});
  term_.Idle();
  ToLocationMenu();
  term_.Key('D').Key(keys::kEnter).Nav(keys::kRight).Key(keys::kEnter);
  term_.Key(keys::kEscape);                               // no code for the new location
  term_.Snap().Key(keys::kEnter);                         // "You Must Have At Least One"
  term_.Type("SL9").Key(keys::kEnter).Key(keys::kEnter);  // the code, confirmed
  term_.Key(keys::kEnter);                                // "SL9 Is Now The Active Location"
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "You Must Have At Least One"));
  EXPECT_TRUE(SnapHas(0, "Store Location Set Up."));
  EXPECT_EQ(Codes(), std::vector<std::string>{"SL9"});
  EXPECT_EQ(app_->g.XLOC, "SL9");
}

TEST_F(LocationsTest, TheGuardRunsARoutineOnlyOnANonEmptyInventory) {
  MakeShop({"SL1", "SL2"}, 0);
  AddItem("SL2", "1", "ONE");
  shell::App& app = NewApp();
  int runs = 0;
  app.routines.Add("PROBE", [&](shell::App&) { ++runs; });
  app.g.XLOC = "SL1";
  app.g.LISTFL = "SL1INV";
  term_.Snap().Key(keys::kEnter);
  shell::CHKPROC(app, "PROBE");
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(term_.snapshots()[0].TextAt(9, 0, 80).find("SL1 Inventory File Is Empty") !=
                std::string::npos,
            true);
  EXPECT_TRUE(SnapHas(0, "Please Add At Least One New Item"));
  EXPECT_TRUE(SnapHas(0, "Or Select Another Location"));
  app.g.XLOC = "SL2";
  app.g.LISTFL = "SL2INV";
  // No key is queued for this call: SL2 has an item, so PROBE runs with no message to close.
  shell::CHKPROC(app, "PROBE");
  EXPECT_EQ(runs, 1);
  term_.Snap().Key(keys::kEnter);
  shell::CHKPROC(app, "NOT_BUILT");  // an unknown routine: said so, the inventory not looked at
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(term_.snapshots().size(), 2u);
  EXPECT_TRUE(SnapHas(1, "This Choice Is Not Available Yet"));
}

TEST_F(LocationsTest, AnOldInventoryIsUpgradedWhenItsLocationIsChosen) {
  MakeShop({"SL1"}, 0);
  // The current layout less four fields, written in place of the table MakeShop made, gives an
  // inventory that needs the upgrade.
  db::Layout old;
  for (const db::FieldDef& f : *data::LayoutFor("INV")) {
    if (f.name != "ADJCOST" && f.name != "TAXABLE" && f.name != "ROP" && f.name != "ROQ") {
      old.push_back(f);
    }
  }
  ASSERT_TRUE(db::CreateTable(*fs_, clock_, "SL1INV.DBF", old).ok());
  {
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& area = ws.Select(1);
    ASSERT_TRUE(area.Use("SL1INV").ok());
    for (int i = 1; i <= 3; ++i) {
      ASSERT_TRUE(area.AppendBlank().ok());
      ASSERT_TRUE(area.Put("PLU", Value::Char(std::to_string(i))).ok());
      // Costs are 1.25, 2.50 and 3.75. Multiples of a quarter are exact in binary, so the plain
      // comparison of doubles at the end holds.
      ASSERT_TRUE(area.Put("UNITCOST", Value::Number(i * 1.25, 7, 2)).ok());
      ASSERT_TRUE(area.Put("NOTES", Value::Memo("note " + std::to_string(i))).ok());
    }
    ASSERT_TRUE(area.Close().ok());
  }
  term_.Idle().Snap().Key(keys::kEnter);  // the chooser comes first: SL1
  term_.Snap().Key(keys::kEnter);         // then the sort order
  term_.Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, " SELECT LOCATION"));
  EXPECT_TRUE(SnapHas(1, "┤ SORT BY ├"));
  auto layout = db::ReadLayout(*fs_, "SL1INV.DBF");
  ASSERT_TRUE(layout.ok());
  EXPECT_EQ(layout->size(), 123u);
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& area = ws.Select(1);
  ASSERT_TRUE(area.Use("SL1INV").ok());
  ASSERT_EQ(area.RecCount(), 3u);
  for (uint32_t i = 1; i <= 3; ++i) {
    ASSERT_TRUE(area.GoTo(i).ok());
    // The table had no ADJCOST, so its value must come from UNITCOST: 2.50 for record 2. The notes
    // show that each memo text still belongs to its own record after the upgrade.
    EXPECT_EQ(area.Get("ADJCOST").number(), i * 1.25);
    EXPECT_EQ(area.Get("NOTES").text(), "note " + std::to_string(i));
  }
}

}  // namespace
}  // namespace tillora::testing
