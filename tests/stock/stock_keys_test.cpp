// What every stock movement screen shares: the help texts and look-up keys,
// the access level it needs, an entry refused as not fitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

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

// The texts are broken into lines by hand, each continuation indented: a line
// wider than its window would be wrapped there, leaving a word on a line of
// its own at the window's edge.
TEST(StockHelpTest, EveryLineFitsTheWidthOfItsWindow) {
  std::ifstream in(TILLORA_STOCK_HELP);
  ASSERT_TRUE(in.good()) << TILLORA_STOCK_HELP;
  std::string entry;
  int columns = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#", 0) == 0) continue;
    if (line.rfind("@ ", 0) == 0) {
      std::istringstream header(line.substr(2));
      std::string routine, field;
      int top = 0, left = 0, bottom = 0, right = 0;
      header >> routine >> field >> top >> left >> bottom >> right;
      entry = routine + " " + field;
      columns = right - left - 1;
      continue;
    }
    EXPECT_LE(static_cast<int>(line.size()), columns) << entry << ": \"" << line << "\"";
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

// A quantity that would take a figure past its field's width is refused with
// nothing changed; the entries go on with the next code, and the audit page
// started is ejected at the end.
TEST_F(StockKeysTest, AnEntryThatDoesNotFitIsRefusedAndTheNextCodeIsAsked) {
  struct Case {
    const char* routine;
    std::string refused, made;  // typed after the questions ('\r' is Enter)
    const char* table;
    double onhand;  // of item 102 there afterwards
  } cases[] = {
      {"SHIPMENT", "YN103\r1\r", "102\r2\r\r", "SL1", 6},
      {"INVREAD", "Y103\r1\r", "102\r-1\r\r", "SL1", 3},
      {"TRANS", "Y103\r5\r\rSL2\r", "102\r1\r\r\r", "SL2", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    SetUp();
    for (const char* code : {"SL1", "SL2"}) {
      AddItem(code, {{"PLU", Text("103")}, {"PROD", Text("FULL BIN")}, {"ONHAND", Num(999999)}});
    }
    std::filesystem::remove(port_);
    size_t snap = term_.snapshots().size();
    for (char k : c.refused) term_.Key(k == '\r' ? keys::kEnter : k);
    term_.Snap().Key(keys::kEnter);
    for (char k : c.made) term_.Key(k == '\r' ? keys::kEnter : k);
    term_.Key(keys::kEscape);
    Run(c.routine);
    DropUnreadKeys();
    EXPECT_TRUE(SnapHas(snap, "Nothing Was Changed"));
    EXPECT_EQ(Field("SL1", 3, "ONHAND"), 999999);
    EXPECT_EQ(Field("SL2", 3, "ONHAND"), 999999);
    EXPECT_EQ(Field(c.table, 1, "ONHAND"), c.onhand);
    Printout printed = Printed();
    EXPECT_TRUE(std::any_of(printed.lines.begin(), printed.lines.end(),
                            [](const std::string& l) { return l.rfind("102 ", 0) == 0; }));
    EXPECT_TRUE(printed.ejected);
  }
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
