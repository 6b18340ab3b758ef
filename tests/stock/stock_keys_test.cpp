// What every stock movement screen shares: the help and look-up keys, the
// access level it needs.
#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "stock_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class StockKeysTest : public StockTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1", "SL2"}, {{{"PLU", Text("102")},
                               {"PROD", Text("RED GADGET")},
                               {"ONHAND", Num(4)},
                               {"PRICE1", Num(4.99)},
                               {"PRICE2", Num(5.49)}},
                              {{"PLU", Text("101")}, {"PROD", Text("BLUE WIDGET")}}});
  }
};

TEST_F(StockKeysTest, F1ShowsTheTextOfTheFieldBeingRead) {
  struct Case {
    const char* routine;
    std::string keys;  // typed to reach the field ('\r' is Enter)
    const char* heading;
  } cases[] = {
      {"SHIPMENT", "", "RECEIVING A SHIPMENT"},     {"SHIPMENT", "NN", "ITEM RECEIVED"},
      {"SHIPMENT", "NN101\r", "QUANTITY RECEIVED"}, {"INVREAD", "N", "ITEM TO ADJUST"},
      {"INVREAD", "N101\r", "QUANTITY TO ADJUST"},  {"TRANS", "N101\r5\r\r", "TO LOCATION"},
      {"STOCKRETUR", "102\r", "QUANTITY RETURNED"}, {"STOCKRETUR", "102\r\r", "SELLING PRICE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.routine) + " " + c.heading);
    size_t snap = term_.snapshots().size();
    for (char k : c.keys) term_.Key(k == '\r' ? keys::kEnter : k);
    term_.Key(keys::kF1).Snap().Key('x');
    for (int i = 0; i < 4; ++i) term_.Key(keys::kEscape);
    Run(c.routine);
    DropUnreadKeys();
    ASSERT_GT(term_.snapshots().size(), snap);
    EXPECT_TRUE(SnapHas(snap, c.heading));
  }
}

TEST_F(StockKeysTest, F3TypesTheCodePickedFromTheItemList) {
  term_.Key('N').Key('N').Key(keys::kF3).Snap().Key(keys::kEnter);  // the first by name
  term_.Type("3").Key(keys::kEnter).Key(keys::kEscape);
  Run("SHIPMENT");
  EXPECT_TRUE(SnapHas(0, "BLUE WIDGET"));
  EXPECT_TRUE(SnapHas(0, "RED GADGET"));
  EXPECT_EQ(Field("SL1", 2, "ONHAND"), 3);
  EXPECT_EQ(Field("SL1", 1, "ONHAND"), 4);
}

TEST_F(StockKeysTest, ABrowseOnlyUserChangesNoStock) {
  for (const char* routine : {"SHIPMENT", "INVREAD", "TRANS", "STOCKRETUR"}) {
    SCOPED_TRACE(routine);
    size_t snap = term_.snapshots().size();
    term_.Snap().Key(keys::kEnter);
    shell::App& app = AppAt("SL1");
    app.g.XPRV = 1;
    (*app.routines.Find(routine))(app);
    EXPECT_TRUE(SnapHas(snap, "Sorry - You Have Browse Priviledges Only"));
    EXPECT_EQ(term_.pending(), 0u);  // no question followed
  }
}

}  // namespace
}  // namespace tillora::testing
