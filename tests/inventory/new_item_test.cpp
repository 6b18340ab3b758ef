// New Item: entering items on the item form, saving, copying the last one,
// and the pack when the entry ends.
#include "inventory/new_item.h"

#include <gtest/gtest.h>

#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class NewItemTest : public ItemScreensTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}, 2); }  // ITEM 1 coded 101, ITEM 2 coded 102

  // F10 ends the form, F10 asks to save, Enter answers YES.
  void Save() { term_.Key(keys::kF10).Key(keys::kF10).Key(keys::kEnter); }
  // Q chooses " Quit " on the SELECT menu.
  void Quit() { term_.Key('Q'); }
};

TEST_F(NewItemTest, ASavedItemHasAPackOfAtLeastOneAndAnAdjustedCost) {
  // A price typed to its last decimal fills its field, which then moves on by
  // itself: these stop short of it.
  FillFields({"widget", "555", "", "M", "0", "1.5", "0", "2.5"});
  Save();
  term_.Key('E');  // SELECT: Enter A New Item
  FillFields({"bolt", "556", "TOOLS", "", "12", "1.5", "1.7", "3"});
  Save();
  term_.Key('E');
  // A third entry, left blank and not saved.
  term_.Key(keys::kF10).Key(keys::kF10).Key(keys::kRight).Key(keys::kEnter);
  Quit();
  Run("ADDREC");

  std::vector<TableRow> items = Items();
  ASSERT_EQ(items.size(), 4u);  // the unsaved entry is packed away
  struct Expected {
    std::string prod, plu, cls;
    double pkg, adjcost, price;
  } expected[] = {{"WIDGET", "555", "UNCLASSIFIED", 1, 1.5, 2.5},
                  {"BOLT", "556", "TOOLS", 12, 1.7, 3}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].prod);
    EXPECT_EQ(ItemText(3 + i, "PROD"), expected[i].prod);
    EXPECT_EQ(ItemText(3 + i, "PLU"), expected[i].plu);
    EXPECT_EQ(ItemText(3 + i, "CLASS"), expected[i].cls);
    EXPECT_EQ(Item(3 + i, "PKG").number(), expected[i].pkg);
    EXPECT_EQ(Item(3 + i, "UNITCOST").number(), 1.5);
    EXPECT_EQ(Item(3 + i, "ADJCOST").number(), expected[i].adjcost);
    EXPECT_EQ(Item(3 + i, "UNITPRICE").number(), expected[i].price);
  }
  EXPECT_EQ(ItemText(3, "SIZE"), "M");
}

TEST_F(NewItemTest, AnItemNeedsANameAndAPriceButNoCode) {
  FillFields({"", "557", "", "", "", "", "", "2.5"});  // no name
  Save();
  term_.Snap().Key(keys::kEnter).Key('E');
  FillFields({"NUT"});  // no price
  Save();
  term_.Key(keys::kEnter).Key('E');
  FillFields({"WASHER", "", "", "", "", "", "", "0.5"});  // no code
  Save();
  Quit();
  Run("ADDREC");
  EXPECT_TRUE(SnapHas(0, "No Data In Item Name Or Price"));
  std::vector<TableRow> items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(ItemText(3, "PROD"), "WASHER");
  EXPECT_EQ(ItemText(3, "PLU"), "");
  EXPECT_EQ(Item(3, "UNITPRICE").number(), 0.5);
}

// F8's monthly history writes the entry, its code included, into the new
// record before it is saved.
TEST_F(NewItemTest, ACodeAnotherItemHasIsRefusedEvenAfterTheHistoryWasWritten) {
  auto entry_with_history = [&](const std::string& code) {
    FillFields({"SPRING", code, "", "", "", "", "", "4.5"});
    term_.Key(keys::kF10);
    term_.Key(keys::kF8).Key(keys::kRight).Key(keys::kEnter).Key(keys::kF10);  // Monthly
    term_.Key(keys::kF10).Key(keys::kEnter);                                   // Save: YES
  };
  entry_with_history("101");
  term_.Snap().Key(keys::kEnter).Key('E');
  entry_with_history("558");
  Quit();
  Run("ADDREC");
  EXPECT_TRUE(SnapHas(0, "101 Already Exists"));
  std::vector<TableRow> items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(ItemText(1, "PLU"), "101");
  EXPECT_EQ(ItemText(1, "PROD"), "ITEM 1");
  EXPECT_EQ(ItemText(3, "PLU"), "558");
  EXPECT_EQ(ItemText(3, "PROD"), "SPRING");
}

// Quit packs every record marked deleted: neither an entry that was not
// saved (its code written by F8) nor an item deleted before keeps its code.
TEST_F(NewItemTest, ACodeOnlyARecordMarkedDeletedHasCanBeSaved) {
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(ws.Select(1).Use("SL1INV").ok());
  ASSERT_TRUE(ws.Select(1).Delete().ok());  // ITEM 1, coded 101
  ASSERT_TRUE(ws.Select(1).Close().ok());
  FillFields({"SPRING", "558"});  // no price
  term_.Key(keys::kF10);
  term_.Key(keys::kF8).Key(keys::kRight).Key(keys::kEnter).Key(keys::kF10);  // Monthly
  term_.Key(keys::kF10).Key(keys::kEnter);                                   // Save: YES
  term_.Key(keys::kEnter).Key('E');  // the message, then Enter A New Item
  FillFields({"SPRING", "558", "", "", "", "", "", "4.5"});
  Save();
  term_.Snap().Key('E');
  FillFields({"HOOK", "101", "", "", "", "", "", "1.5"});
  Save();
  term_.Snap();
  Quit();
  Run("ADDREC");
  EXPECT_FALSE(SnapHas(0, "Already Exists"));
  EXPECT_FALSE(SnapHas(1, "Already Exists"));
  EXPECT_EQ(term_.fallback_keys(), 0);
  std::vector<TableRow> items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(ItemText(1, "PROD"), "ITEM 2");
  EXPECT_EQ(ItemText(2, "PLU"), "558");
  EXPECT_EQ(Item(2, "UNITPRICE").number(), 4.5);
  EXPECT_EQ(ItemText(3, "PLU"), "101");
  EXPECT_EQ(ItemText(3, "PROD"), "HOOK");
}

TEST_F(NewItemTest, CopyTheLastItemKeepsAllButTheCodeAndTheMonthlySales) {
  FillFields({"HINGE", "560", "DOORS", "L", "6", "1.5", "", "3.5"});
  term_.Key(keys::kF10);
  // The monthly history: 12 projections, then this year's January.
  term_.Key(keys::kF8).Key(keys::kRight).Key(keys::kEnter).Snap();
  for (int i = 0; i < 12; ++i) term_.Key(keys::kEnter);
  term_.Type("5").Key(keys::kF10);
  term_.Key(keys::kEnter);  // the warning that the months do not add up to the total sold
  term_.Key(keys::kF10).Key(keys::kEnter);
  term_.Key('C').Snap();  // SELECT: Copy The Last Item; the form of the copy
  FillFields({"", "561"});
  term_.Key(keys::kF10).Key(keys::kF10).Key(keys::kEnter);
  Quit();
  Run("ADDREC");

  // The monthly form of a new item has no totals.
  EXPECT_EQ(term_.snapshots()[0].TextAt(19, 22, 37), " TOTALS   ║        ║        ║        ");
  const con::ScreenBuffer& copied = term_.snapshots()[1];
  EXPECT_EQ(copied.TextAt(4, 8, 6), "HINGE ");
  EXPECT_EQ(copied.TextAt(4, 44, 10), std::string(10, ' '));
  EXPECT_EQ(copied.TextAt(10, 14, 7), "   3.50");
  ASSERT_EQ(Items().size(), 4u);
  EXPECT_EQ(Item(3, "JANACT").number(), 5);
  for (const char* field : {"PROD", "CLASS", "SIZE"}) {
    EXPECT_EQ(ItemText(4, field), ItemText(3, field)) << field;
  }
  for (const char* field : {"PKG", "UNITCOST", "ADJCOST", "UNITPRICE"}) {
    EXPECT_EQ(Item(4, field).number(), Item(3, field).number()) << field;
  }
  EXPECT_EQ(ItemText(4, "PLU"), "561");
  EXPECT_EQ(Item(4, "JANACT").number(), 0);
}

TEST_F(NewItemTest, QuittingPacksTheTable) {
  db::Workspace ws(*fs_, clock_);
  ASSERT_TRUE(ws.Select(1).Use("SL1INV").ok());
  ASSERT_TRUE(ws.Select(1).Delete().ok());  // ITEM 1, deleted on the edit screen
  ASSERT_TRUE(ws.Select(1).Close().ok());
  term_.Key(keys::kF10).Key(keys::kF10).Key(keys::kEscape);  // not saved
  Quit();
  Run("ADDREC");
  std::vector<TableRow> items = Items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(ItemText(1, "PROD"), "ITEM 2");
  EXPECT_FALSE(items[0].deleted);
}

TEST_F(NewItemTest, ABrowseOnlyUserGetsNothing) {
  const std::string before = InventoryBytes();
  Run("ADDREC", 1);
  EXPECT_EQ(InventoryBytes(), before);
  EXPECT_EQ(term_.fallback_keys(), 0);
  EXPECT_EQ(At(4, 3, 5), "     ");
}

}  // namespace
}  // namespace tillora::testing
