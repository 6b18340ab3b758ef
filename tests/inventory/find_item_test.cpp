// Find Item: the FIND BY menu and the search by name or code.
#include "inventory/find_item.h"

#include <gtest/gtest.h>

#include "item_screens_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// Pads a name or code to its full width on screen, so that a comparison also proves nothing
// follows it: "AB" cannot pass for "ABACUS". The text must not be longer than n, since the
// unsigned subtraction would wrap round to a huge length.
std::string Pad(const std::string& s, size_t n = 30) {
  return s + std::string(n - s.size(), ' ');
}

// Record order (and code order) differs from name order.
class FindItemTest : public ItemScreensTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("1")}, {"PROD", Text("ABBEY ROAD")}},
                       {{"PLU", Text("2")}, {"PROD", Text("ABACUS")}},
                       {{"PLU", Text("30")}, {"PROD", Text("AB")}},
                       {{"PLU", Text("4")}, {"PROD", Text("ZEBRA AB")}}});
  }
  // Name, by the FIND BY menu's second choice.
  void FindByName(const std::string& text) {
    // The text goes in as typed, and the closing Enter starts the search. What comes next, a found
    // item or a message, is left to the caller's script.
    term_.Key(keys::kDown).Key(keys::kEnter).Type(text).Key(keys::kEnter);
  }
};

TEST_F(FindItemTest, ANameSearchFindsTheFirstNameInNameOrderThatBeginsWithTheText) {
  struct Case {
    std::string typed;
    std::string shown;  // the name the edit screen shows
  } cases[] = {{"AB", "AB"}, {"aba", "ABACUS"}, {"ABB", "ABBEY ROAD"}, {" ze ", "ZEBRA AB"}};
  // In name order the shop reads AB, ABACUS, ABBEY ROAD, ZEBRA AB. Typing AB fits the first three
  // and must give AB, although ABBEY ROAD is the first record. The other cases show that case and
  // surrounding blanks do not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FindByName(c.typed);
    term_.Snap();
    Run("FINDREC");
    EXPECT_EQ(term_.snapshots().back().TextAt(4, 8, 30), Pad(c.shown));
  }
}

TEST_F(FindItemTest, ACodeSearchMatchesTheCodeTextFromItsStart) {
  // No item has the code 3. The search still finds 30, because it compares the beginning of the
  // code as text and not its value as a number.
  term_.Key(keys::kEnter).Type("3").Key(keys::kEnter).Snap();
  Run("FINDREC");
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 8, 30), Pad("AB"));
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 44, 10), Pad("30", 10));
}

TEST_F(FindItemTest, ANameNotFoundIsSaidAndTheMenuComesBack) {
  FindByName("XY");
  // The first snapshot holds the message; Enter dismisses it, and the second shows the menu again.
  term_.Snap().Key(keys::kEnter).Snap();
  Run("FINDREC");
  EXPECT_TRUE(SnapHas(0, "XY Not Found"));
  EXPECT_TRUE(SnapHas(0, "Please Check The Name"));
  EXPECT_TRUE(SnapHas(0, "And Try Again"));
  EXPECT_TRUE(SnapHas(1, "┤ FIND BY ├"));
}

TEST_F(FindItemTest, EnterOnAnEmptySearchGoesBackToTheMenuWithoutAMessage) {
  // The first Enter picks the code search, the second leaves its field empty.
  term_.Key(keys::kEnter).Key(keys::kEnter).Snap();
  Run("FINDREC");
  EXPECT_TRUE(SnapHas(0, "┤ FIND BY ├"));
  EXPECT_FALSE(SnapHas(0, "Not Found"));
  EXPECT_FALSE(SnapHas(0, "Press a key"));
}

TEST_F(FindItemTest, FirstAndLastItemFollowTheSortOrder) {
  struct Case {
    int choice;  // Downs to the choice
    shell::SortOrder order;
    std::string shown;
  } cases[] = {{2, shell::SortOrder::kCode, "ABBEY ROAD"},
               {3, shell::SortOrder::kCode, "AB"},
               {2, shell::SortOrder::kName, "AB"},
               {3, shell::SortOrder::kName, "ZEBRA AB"}};
  for (const Case& c : cases) {
    for (int i = 0; i < c.choice; ++i) term_.Key(keys::kDown);
    term_.Key(keys::kEnter).Snap();
    Run("FINDREC", 3, c.order);
    EXPECT_EQ(term_.snapshots().back().TextAt(4, 8, 30), Pad(c.shown));
  }
}

// Enter in the pick list puts 30 into the code field and does not search yet; it takes one more
// Enter to look the item up.
TEST_F(FindItemTest, F3WhileTheCodeIsTypedPastesThePickedItemsCode) {
  // The pick list is in name order: AB (code 30) first.
  term_.Key(keys::kEnter).Key(keys::kF3).Snap().Key(keys::kEnter).Key(keys::kEnter).Snap();
  Run("FINDREC");
  EXPECT_EQ(term_.snapshots()[0].TextAt(7, 15, 2), "AB");
  EXPECT_EQ(term_.snapshots()[0].TextAt(7, 55, 2), "30");
  EXPECT_EQ(term_.snapshots()[1].TextAt(4, 44, 10), Pad("30", 10));
}

class EmptyInventoryTest : public ItemScreensTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}, 0); }
};

// Find Item goes through the empty-inventory guard; New Item does not.
TEST_F(EmptyInventoryTest, FindItemNeedsItemsAndNewItemAddsThem) {
  // The second Enter dismisses the message about the empty file. The keys for New Item are queued
  // now as well and wait for the second run.
  term_.Key(keys::kEnter).Snap().Key(keys::kEnter);  // Find Item
  term_.Key(keys::kDown).Key(keys::kEnter).Snap();   // New Item
  Run("LIS");
  Run("LIS");
  EXPECT_TRUE(SnapHas(0, "SL1 Inventory File Is Empty"));
  EXPECT_TRUE(SnapHas(0, "Please Add At Least One New Item"));
  // The form's first label proves that New Item opened without meeting the guard.
  EXPECT_EQ(term_.snapshots()[1].TextAt(4, 3, 5), "Item:");
}

}  // namespace
}  // namespace tillora::testing
