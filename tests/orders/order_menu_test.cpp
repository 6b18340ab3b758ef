// The order menu and its submenu: the messages when there are no order
// files, choosing one, deleting old ones, the method help, and the whole
// program taking an order from creation to receipt.
#include <gtest/gtest.h>

#include "order_fixture.h"
#include "orders/order_menu.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class OrderMenuTest : public OrderTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("101")},
                        {"PROD", Text("BLUE WIDGET")},
                        {"BASTOCK", Num(4)},
                        {"UNITCOST", Num(2)}}});
  }
};

TEST_F(OrderMenuTest, TheMenuAndTheClassTableItMakes) {
  term_.Snap().Key('Q');
  Run();
  EXPECT_TRUE(SnapHas(0, "┤ SELECT ├"));
  for (const char* choice : {" Auto Create A Trial Order   ", " Work With An Existing Order ",
                             " Delete Old Order Files      ", " Quit                        "}) {
    EXPECT_TRUE(SnapHas(0, choice)) << choice;
  }
  EXPECT_TRUE(FileExists("CLASS.DBF"));
  EXPECT_EQ(RecordCount("CLASS.DBF"), 0u);
}

TEST_F(OrderMenuTest, NoOrderFilesToWorkWithOrToDelete) {
  term_.Key('W').Snap().Key(keys::kEnter);
  term_.Key('D').Snap().Key(keys::kEnter);
  Run();
  EXPECT_TRUE(SnapHas(0, "No Order Files Found For SL1"));
  EXPECT_TRUE(SnapHas(1, "No Orders To Delete At This Time"));
}

TEST_F(OrderMenuTest, AnEmptyOrderFileIsSaidToBeEmpty) {
  WriteOrder("ALL-1220.SL1", {});
  term_.Key('W').Snap().Key(keys::kEnter).Snap().Key(keys::kEnter);
  Run();
  EXPECT_TRUE(SnapHas(0, "ORDER FILE        SIZE    DATE      TIME"));
  EXPECT_TRUE(SnapHas(0, "ALL-1220.SL1"));
  EXPECT_TRUE(SnapHas(1, "That Order File Is Empty"));
}

TEST_F(OrderMenuTest, OldOrdersAreDeletedOneAfterAnother) {
  WriteOrder("ALL-1219.SL1", {{{"PLU", Text("101")}}});
  WriteOrder("ALL-1220.SL1", {{{"PLU", Text("101")}}});
  WriteOrder("ALL-1220.SL2", {{{"PLU", Text("101")}}});  // another location's
  term_.Key('D').Snap().Key(keys::kEnter);               // the first in the list
  term_.Key(keys::kEnter);                               // and the one left
  term_.Snap().Key(keys::kEnter);                        // "No Orders To Delete At This Time"
  Run();
  EXPECT_TRUE(SnapHas(0, " DELETE OLD ORDERS"));
  EXPECT_TRUE(SnapHas(0, " Disk Space Available"));
  EXPECT_FALSE(FileExists("ALL-1219.SL1"));
  EXPECT_FALSE(FileExists("ALL-1220.SL1"));
  EXPECT_TRUE(FileExists("ALL-1220.SL2"));
  EXPECT_TRUE(SnapHas(1, "No Orders To Delete At This Time"));
}

TEST_F(OrderMenuTest, F1AtTheMethodMenuShowsTheMethods) {
  term_.Key('A').Key('A').Key(keys::kF1).Snap().Key(keys::kEnter).Key('Q');
  Run();
  EXPECT_TRUE(SnapHas(0, "ORDER BASED ON"));
  EXPECT_TRUE(SnapHas(0, "> Just-In-Time - order based on Economic Order Quantity formula."));
  EXPECT_EQ(SnapRow(0, 22).rfind("  ║Press a key...", 0), 0u);
  EXPECT_FALSE(app_->g.ORHELP2);
}

// Browse-only users (access level 1) see orders but change neither them nor
// the inventory: creating, deleting, posting and receiving are refused.
TEST_F(OrderMenuTest, ABrowseOnlyUserChangesNoOrderAndNoStock) {
  WriteOrder("ALL-1219.SL1", {{{"PLU", Text("101")},
                               {"ORDQTY", Num(4)},
                               {"OQITEMS", Num(4)},
                               {"RECVD", Num(4)},
                               {"UNITCOST", Num(2)}}});
  term_.Key('A').Snap().Key(keys::kEnter);
  term_.Key('D').Snap().Key(keys::kEnter);
  term_.Key('W').Key(keys::kEnter);
  term_.Key('U').Snap().Key(keys::kEnter);
  term_.Key('E').Snap().Key(keys::kEnter);
  term_.Key(keys::kEscape).Key('Q');
  RunWith([](shell::App& app) {
    app.g.XPRV = 1;
    orders::ORMENU(app);
  });
  ASSERT_EQ(term_.snapshots().size(), 4u);
  for (size_t snap = 0; snap < 4; ++snap) {
    EXPECT_TRUE(SnapHas(snap, "Sorry - You Have Browse Priviledges Only")) << snap;
  }
  EXPECT_FALSE(FileExists("ALL-1220.SL1"));
  ASSERT_TRUE(FileExists("ALL-1219.SL1"));
  EXPECT_TRUE(Records("ALL-1219.SL1")[0].fields["WASREAD"].date().IsBlank());
  EXPECT_TRUE(Records("ALL-1219.SL1")[0].fields["SREAD"].date().IsBlank());
  EXPECT_EQ(ItemNumber(1, "ONORDER"), 0);
  EXPECT_EQ(ItemNumber(1, "ONHAND"), 0);
}

// Creation, review, posting and receipt, from the bar as the user meets
// them; the program is started again between the posting and a second one,
// which is warned against.
TEST_F(OrderMenuTest, AnOrderFromTheBarToTheShelf) {
  term_.Idle().Key('O');  // past the title box, " Orders    " on the Inventory pull-down
  term_.Key('A').Key('A').Key('R').Key('Y');           // re-order points: 4 of 101
  term_.Key('W').Key(keys::kEnter).Key('U').Key('Y');  // posted
  term_.Key(keys::kEscape).Key(keys::kEscape);         // the submenu, the order menu
  QuitFromBar();
  ASSERT_EQ(RunProgram(), 0);
  EXPECT_EQ(ItemNumber(1, "ONORDER"), 4);

  term_.Idle().Key('O');
  term_.Key('W').Key(keys::kEnter).Key('U').Snap().Key('N');  // the warning
  term_.Key('E').Key(keys::kF10).Key('Y');                    // received as ordered
  for (int i = 0; i < 3; ++i) term_.Key('N').Key(keys::kEnter);
  term_.Key(keys::kEnter);
  term_.Key(keys::kEscape).Key(keys::kEscape);
  QuitFromBar();
  ASSERT_EQ(RunProgram(), 0);
  EXPECT_TRUE(SnapHas(0, "  WARNING! - SL1 INVENTORY ALREADY UPDATED - DO IT AGAIN ?"));
  EXPECT_EQ(ItemNumber(1, "ONORDER"), 0);
  EXPECT_EQ(ItemNumber(1, "ONHAND"), 4);
}

}  // namespace
}  // namespace tillora::testing
