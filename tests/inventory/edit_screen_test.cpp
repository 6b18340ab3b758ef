// The edit screen: moving through the items, editing on the item form,
// marks, deletion, the comparison of locations, and switching to the grid.
#include "inventory/edit_screen.h"

#include <gtest/gtest.h>

#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

// Plays scripted keys against the edit screen and checks what was drawn and what was stored. A
// test queues keys and snapshots on term_ first; Run then starts a routine that uses them up in
// order, so the script has to be complete before Run is called. Screen checks read the snapshots
// afterwards by index, while file checks read the inventory back through Item, ItemText, Items or
// InventoryBytes. Where a test calls Run more than once, F10 in the script marks where one run
// stops and the next one's keys begin, and snapshot numbers carry on from run to run.
class EditScreenTest : public ItemScreensTest {
 protected:
  // Item 1 has consistent sales figures: slots of 5 and 3 make the total of 8, which January's 8
  // matches. Items 2 and 3 have just a code and a name. Codes and names run in the same order, so
  // moving up and down gives the same neighbours by either.
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("101")},
                        {"PROD", Text("ITEM 1")},
                        {"YTD1", Num(5)},
                        {"PRICE1", Num(2)},
                        {"YTD2", Num(3)},
                        {"PRICE2", Num(1)},
                        {"YTDTOTAL", Num(8)},
                        {"JANACT", Num(8)}},
                       {{"PLU", Text("102")}, {"PROD", Text("ITEM 2")}},
                       {{"PLU", Text("103")}, {"PROD", Text("ITEM 3")}}});
  }
  // The FIND BY menu's First Item (or Last Item).
  void FirstItem() { term_.Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter); }
  // One Down more than FirstItem: the menu opens on the code search, followed by name, first and
  // last.
  void LastItem() { term_.Key(keys::kDown).Key(keys::kDown).Key(keys::kDown).Key(keys::kEnter); }
  // Reads six cells at row 4, column 8, exactly the length of "ITEM 1", so it suits names of that
  // length.
  std::string ShownName(size_t snap) { return term_.snapshots()[snap].TextAt(4, 8, 6); }
};

// The 80 is a count of screen cells, not bytes: the two arrows take several bytes in UTF-8 but one
// cell apiece.
TEST_F(EditScreenTest, TheKeyLineNamesItsKeysInWhite) {
  FirstItem();
  term_.Snap();
  Run("FINDREC");
  const con::ScreenBuffer& s = term_.snapshots()[0];
  EXPECT_EQ(s.TextAt(24, 0, 80),
            " F1Help F2View F3Find F4Edit F5Dele F6Comp F7Mark F8Hist F9Text F10Exit  ↑  ↓   ");
  const uint8_t white = s.at(24, 1).attr;
  EXPECT_EQ(white & 0x0F, 0x0F);
  // Entries start seven cells apart from column 1, so 8, 15 and so on to 57 hold the F of F2 to
  // F9. F10 has three characters, hence 64, 65 and 66.
  for (int col : {8, 15, 22, 29, 36, 43, 50, 57, 64, 65, 66}) EXPECT_EQ(s.at(24, col).attr, white);
  EXPECT_NE(s.at(24, 3).attr, white);  // "Help" is in the frame colour
}

TEST_F(EditScreenTest, TheLastAndTheFirstRecordAreSaid) {
  LastItem();
  // Down at the last item brings up the message instead of moving. Enter dismisses it, and the
  // second snapshot shows that item 3 is still the current one.
  term_.Key(keys::kDown).Snap().Key(keys::kEnter).Snap().Key(keys::kF10);
  FirstItem();
  // After the message at the top has been dismissed, Down has to reach item 2, which shows that
  // the refused Up left the position on item 1.
  term_.Key(keys::kUp).Snap().Key(keys::kEnter).Key(keys::kDown).Snap();
  Run("FINDREC");
  Run("FINDREC");
  EXPECT_TRUE(SnapHas(0, "This Is The Last Record"));
  EXPECT_EQ(ShownName(1), "ITEM 3");
  EXPECT_TRUE(SnapHas(2, "This Is The First Record"));
  EXPECT_EQ(ShownName(3), "ITEM 2");
}

TEST_F(EditScreenTest, AMarkToggledWithF7IsKeptByTheFormThatFollows) {
  FirstItem();
  // F4 opens the form after the mark has changed, and F10 saves it. The form writes the mark back
  // with its other fields, so it must have picked up the toggled value or the save would undo F7.
  term_.Key(keys::kF7).Snap().Key(keys::kF4).Key(keys::kF10);
  Run("FINDREC");
  EXPECT_EQ(term_.snapshots()[0].TextAt(15, 15, 1), "Y");
  EXPECT_TRUE(Item(1, "PRTFLAG").logical());
}

TEST_F(EditScreenTest, ATotalTypedOnTheFormIsReplacedByTheSumOfTheFourSlots) {
  FirstItem();
  term_.Key(keys::kF4);
  // 28 Enters step from the name, where the form opens, to the year's total.
  for (int i = 0; i < 28; ++i) term_.Key(keys::kEnter);
  term_.Type("999").Key(keys::kF10).Snap();
  Run("FINDREC");
  // The typed 999 gives way to 5 + 3 = 8. The gross is worked out in the same save from slots and
  // prices: 5 x 2 + 3 x 1 = 13, a figure SetUp does not supply.
  EXPECT_EQ(Item(1, "YTDTOTAL").number(), 8);
  EXPECT_EQ(Item(1, "YTDGROSS").number(), 13);
  EXPECT_EQ(term_.snapshots()[0].TextAt(14, 67, 7), "      8");
  EXPECT_FALSE(SnapHas(0, "WARNING"));
}

// The write-back would store a pack of 0 as 1 and the wholesale cost as the
// adjusted cost; Escape must not write at all.
TEST_F(EditScreenTest, EscapeLeavesTheRecordByteForByte) {
  // Sets a wholesale cost of 1.50 while the pack and the adjusted cost are still 0. Any write-back
  // would then turn them into 1 and 1.50 and show up in the byte comparison, even if the typed
  // text were dropped. The file is closed again before its bytes are read.
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(ws.Select(1).Use("SL1INV").ok());
  ASSERT_TRUE(ws.Select(1).Put("UNITCOST", Value::Number(1.5, 7, 2)).ok());
  ASSERT_TRUE(ws.Select(1).Close().ok());
  const std::string before = InventoryBytes();
  FirstItem();
  // Escape is pressed with one field already completed and another half typed, so both kinds of
  // change have to be dropped. The next two lines do the same for the sales history and the note.
  term_.Key(keys::kF4).Type("RENAMED").Key(keys::kEnter).Type("999").Key(keys::kEscape);
  term_.Key(keys::kF8).Key(keys::kRight).Key(keys::kEnter).Key(keys::kEscape);  // Monthly
  term_.Key(keys::kF9).Type("A NOTE").Key(keys::kEscape);
  Run("FINDREC");
  EXPECT_EQ(InventoryBytes(), before);
}

// A key the template refuses beeps and changes nothing; a number out of its
// range is said and keeps the cursor in the field.
TEST_F(EditScreenTest, AValueTheFormCannotStoreStaysInItsField) {
  const std::string before = InventoryBytes();
  FirstItem();
  term_.Key(keys::kF4);
  for (int i = 0; i < 4; ++i) term_.Key(keys::kEnter);  // to the pack quantity
  // The refused letter leaves the pack at 0, and Enter moves on, so the -5 goes into the field
  // after it. That is why the range message runs to 9999.99, more than a four-digit pack quantity
  // could hold. F10 does not get past the bad number, and Escape then leaves without saving.
  term_.Type("A").Snap().Key(keys::kEnter).Type("-5").Key(keys::kF10).Snap().Key(keys::kEscape);
  Run("FINDREC");
  EXPECT_GE(term_.bells(), 1);
  EXPECT_EQ(term_.snapshots()[0].TextAt(7, 17, 4), "   0");
  EXPECT_TRUE(SnapHas(1, "Range: 0 - 9999.99"));
  EXPECT_EQ(term_.cursor().visible, false);
  EXPECT_EQ(InventoryBytes(), before);
}

TEST_F(EditScreenTest, ACodeAnotherItemHasIsRefusedAndTheOldOneKept) {
  FirstItem();
  // 102 belongs to item 2, so saving brings up the message. The refusal covers the code alone: the
  // new name typed in the same form is still stored.
  term_.Key(keys::kF4).Type("RENAMED").Key(keys::kEnter).Type("102").Key(keys::kF10);
  term_.Snap().Key(keys::kEnter);
  // The contrasting case: item 2 is given 900, which no other item has, and the change goes
  // through.
  term_.Key(keys::kDown).Key(keys::kF4).Key(keys::kEnter).Type("900").Key(keys::kF10);
  Run("FINDREC");
  EXPECT_TRUE(SnapHas(0, "102 Already Exists"));
  EXPECT_EQ(ItemText(1, "PLU"), "101");
  EXPECT_EQ(ItemText(1, "PROD"), "RENAMED");
  EXPECT_EQ(ItemText(2, "PLU"), "900");
}

TEST_F(EditScreenTest, F5DeletesAndUndeletesAtLevelThreeOnly) {
  FirstItem();
  // Enter takes DELETE, the choice the menu opens on. Deleting sets a flag and keeps the record in
  // the file, which is what lets the next run find the same item first and restore it.
  term_.Key(keys::kF5).Snap().Key(keys::kEnter).Snap().Key(keys::kF10);
  Run("FINDREC");
  EXPECT_EQ(term_.snapshots()[0].TextAt(13, 30, 20), " DELETE      CANCEL ");
  EXPECT_EQ(term_.snapshots()[1].TextAt(0, 32, 15), "-TO BE DELETED-");
  EXPECT_TRUE(Items()[0].deleted);

  FirstItem();
  term_.Key(keys::kF5).Snap().Key(keys::kEnter).Snap().Key(keys::kF10);
  Run("FINDREC");
  EXPECT_EQ(term_.snapshots()[2].TextAt(13, 30, 11), " UN-DELETE ");
  EXPECT_EQ(term_.snapshots()[3].TextAt(0, 32, 15), std::string(15, ' '));
  EXPECT_FALSE(Items()[0].deleted);

  FirstItem();
  term_.Key(keys::kF5).Snap();
  // The second argument is the access level. The item was restored by the run before, so a
  // deletion let through at level 2 would show in the flag. This run's snapshot is number 4, after
  // two from each earlier run.
  Run("FINDREC", 2);
  EXPECT_TRUE(SnapHas(4, "Sorry - You Do Not Have The Access"));
  EXPECT_FALSE(Items()[0].deleted);
}

TEST_F(EditScreenTest, ABrowseOnlyUserCannotEditNorSeeTheHistory) {
  const std::string before = InventoryBytes();
  FirstItem();
  // At level 1, F4 opens no form, so the X has no field to go into: the first snapshot still has
  // the edit screen's key line and the old name. F8 answers with a message instead of the history.
  term_.Key(keys::kF4).Type("X").Snap().Key(keys::kF8).Snap();
  Run("FINDREC", 1);
  EXPECT_EQ(term_.snapshots()[0].TextAt(24, 1, 6), "F1Help");
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 8, 6), "ITEM 1");
  EXPECT_TRUE(SnapHas(1, "Access To Sales History Requires"));
  EXPECT_TRUE(SnapHas(1, "Higher Access Priviledges"));
  EXPECT_EQ(InventoryBytes(), before);
}

TEST_F(EditScreenTest, F6ComparesTheItemsStockAtEveryLocation) {
  // Builds a new five-location shop in place of the one from SetUp. SL1 stays at zero, SL2 gets
  // figures, SL3 loses the code, SL4 its data file and SL5 its index, so one comparison covers
  // five different outcomes.
  MakeShop({"SL1", "SL2", "SL3", "SL4", "SL5"},
           {{{"PLU", Text("101")}, {"PROD", Text("ITEM 1")}, {"SIZE", Text("XL")}}});
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& sl2 = ws.Select(1);
  ASSERT_TRUE(sl2.Use("SL2INV").ok());
  ASSERT_TRUE(sl2.Put("ONHAND", Value::Number(-7, 6, 0)).ok());
  ASSERT_TRUE(sl2.Put("BASTOCK", Value::Number(30, 6, 0)).ok());
  ASSERT_TRUE(sl2.Put("ONORDER", Value::Number(12, 6, 0)).ok());
  ASSERT_TRUE(sl2.Put("LASTSHIP", Value::FromDate(Date::FromYmd(2026, 11, 5))).ok());
  ASSERT_TRUE(sl2.Close().ok());
  // SL3 is opened together with its index, and its one item changes from 101 to 999. The file is
  // present and readable, but a search for 101 finds nothing there.
  ASSERT_TRUE(ws.Select(1).Use("SL3INV", {"SL3ALPHA"}).ok());
  ASSERT_TRUE(ws.Select(1).Put("PLU", Text("999")).ok());
  ASSERT_TRUE(ws.Select(1).Close().ok());
  ASSERT_TRUE(fs_->Erase("SL4INV.DBF").ok());
  ASSERT_TRUE(fs_->Erase("SL5ALPHA.NTX").ok());

  FirstItem();
  term_.Key(keys::kF6).Snap().Key(keys::kEnter);
  // Ctrl-Y empties the name first. AFTER is one character shorter than ITEM 1, so no tail of the
  // old name can be left behind.
  term_.Key(keys::kF4).Key(keys::kCtrlY).Type("AFTER").Key(keys::kF10);
  Run("FINDREC");
  const con::ScreenBuffer& s = term_.snapshots()[0];
  // The heading is centred: 38 characters with 21 blanks on either side fill the 80 columns.
  EXPECT_EQ(s.TextAt(2, 0, 80),
            "                     PRODUCT: ITEM 1   SIZE: XL   CODE: 101"
            "                     ");
  EXPECT_EQ(s.TextAt(3, 4, 71), Repeat("─", 71));
  EXPECT_EQ(s.TextAt(4, 8, 62), "Store     On Hand     Base Stock    On Order     Last Shipment");
  const char* lines[] = {
      "       SL1           0            0            0           .  .  ",
      "       SL2          -7           30           12         26.11.05",
      "       SL3       Item Not Found In SL3INV Inventory",
      "       SL4       Missing File SL4INV .DBF - Cannot Report On SL4INV",
      "       SL5       Missing File SL5ALPHA .NTX - Re-index SL5INV",
  };
  for (int i = 0; i < 5; ++i) {
    // Compares the row through to the right edge, so stray text after a short line fails too.
    // strlen counts bytes, which equal cells here because these lines are plain ASCII.
    EXPECT_EQ(s.TextAt(6 + i, 2, 78), lines[i] + std::string(78 - strlen(lines[i]), ' '));
  }
  EXPECT_TRUE(SnapHas(0, " Press Any Key To Continue "));
  // Back on the same record, which F4 then edits.
  EXPECT_EQ(ItemText(1, "PROD"), "AFTER");
}

TEST_F(EditScreenTest, WithOneLocationThereIsNothingToCompare) {
  FirstItem();
  term_.Key(keys::kF6).Snap();
  Run("FINDREC");
  EXPECT_TRUE(SnapHas(0, "You Need More Than One Store Location To Compare"));
  EXPECT_EQ(term_.bells(), 2);
}

// F2 starts the other view; its F2 comes back, its F10 ends both at once.
TEST_F(EditScreenTest, F2SwitchesToTheGridAndBack) {
  FirstItem();
  // Down in the grid moves to item 2, and F2 has to carry that position back to the edit screen.
  // The next line goes to the grid once more and ends there with F10.
  term_.Key(keys::kF2).Idle().Snap().Nav(keys::kDown).Key(keys::kF2).Snap();
  term_.Key(keys::kF2).Key(keys::kF10);
  Run("FINDREC");
  EXPECT_EQ(term_.snapshots()[0].TextAt(3, 1, 4), "MARK");
  EXPECT_EQ(ShownName(1), "ITEM 2");  // the record the grid stood on
  EXPECT_EQ(term_.pending(), 0u);
  EXPECT_EQ(term_.fallback_keys(), 0);  // no Escape was needed to end the edit screen
}

TEST_F(EditScreenTest, F10InTheSecondViewEndsBoth) {
  for (const char* first : {"FINDREC", "BRWS"}) {
    SCOPED_TRACE(first);
    // BRWS opens straight in the grid, while FINDREC asks through the FIND BY menu first and needs
    // the extra keys.
    if (std::string(first) == "FINDREC") FirstItem();
    term_.Key(keys::kF2).Key(keys::kF10);
    Run(first);
    // No key left over and no fallback key used means that the one F10 closed both views. Had it
    // closed just the second, the first would have needed another key to end.
    EXPECT_EQ(term_.pending(), 0u);
    EXPECT_EQ(term_.fallback_keys(), 0);
  }
}

}  // namespace
}  // namespace tillora::testing
