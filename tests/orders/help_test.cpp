// F1 finds a help text at every menu, question and field of the order
// module.
#include <gtest/gtest.h>

#include <filesystem>

#include "order_fixture.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

constexpr int kNav = 1000;

// The help table is read from the shop's own folder: the one the build makes
// is opened exclusively, and other tests running at the same time read it.
class OrderHelpTest : public OrderTest {
 protected:
  void SetUp() override {
    for (const char* name : {"HELP.DBF", "HELP.DBT", "HELP.NTX"}) {
      std::filesystem::copy_file(std::string(TILLORA_HELP_DIR) + "/" + name, dir_.file(name));
    }
    MakeShop({"SL1"}, 1);
    WriteOrder("ALL-1220.SL1", {{{"PLU", Text("101")}, {"ORDQTY", Num(1)}, {"RECVD", Num(1)}}});
  }
};

TEST_F(OrderHelpTest, EveryMenuQuestionAndFieldHasItsHelpText) {
  const int enter = keys::kEnter;
  const int right = kNav + keys::kRight;
  struct Case {
    std::vector<int> keys;  // from the order menu to the place (kNav + code: a movement key)
    const char* title;
  } cases[] = {
      {{}, "STOCK ORDERS"},
      {{'A'}, "CREATING AN ORDER"},
      {{'A', 'A', 'J'}, "COST OF ORDERING"},
      {{'A', 'A', 'J', enter}, "COST % FOR OVERHEAD"},
      {{'A', 'A', 'M'}, "MONTH OF THE ORDER"},
      {{'W', enter}, "WORKING WITH AN ORDER"},
      {{'W', enter, 'P'}, "PRINTING AN ORDER"},
      {{'W', enter, 'P', 'T', 'N', 'Y'}, "HEADER OF THE ORDER"},
      {{'W', enter, 'D'}, "ORDER SUMMARY"},
      {{'W', enter, 'U'}, "UPDATING ON-ORDER FIGURES"},
      {{'W', enter, 'E', keys::kF10}, "RECEIVING AN ORDER"},
      {{'W', enter, 'E', keys::kF10, 'Y'}, "PRINT A RECORD"},
      {{'W', enter, 'E', keys::kF10, 'Y', enter}, "MARK FOR LABELS"},
      {{'W', enter, 'E', keys::kF10, 'Y', enter, enter}, "ADD SHIPPING COSTS"},
      {{'W', enter, 'E', keys::kF10, 'Y', enter, enter, enter}, "TOTAL COSTS TO ADD"},
      {{'W', enter, 'R', '5'}, "ORDER QUANTITY"},
      {{'W', enter, 'R', right, '5'}, "PACKAGE SIZE"},
      {{'W', enter, 'E', '5'}, "QUANTITY RECEIVED"},
      // Last: the Enter after the help answers YES, and the order is made.
      {{'A', 'A', '1', 'Y'}, "CREATE THE ORDER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (int k : c.keys) {
      if (k >= kNav) {
        term_.Nav(k - kNav);
      } else {
        term_.Key(k);
      }
    }
    term_.Key(keys::kF1).Snap().Key(keys::kEnter);
    Run();
    EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1, c.title));
  }
}

TEST_F(OrderHelpTest, ThePercentIncreaseFieldHasItsHelpText) {
  AddItem("SL1", {{"PLU", Text("102")}, {"CLASS", Text("TOOLS")}});
  term_.Key('A').Key('A').Key('M').Key('J');  // a monthly order for January
  term_.Key('5').Key(keys::kF1).Snap().Key(keys::kEnter);
  Run();
  EXPECT_TRUE(SnapHas(term_.snapshots().size() - 1, "PERCENT INCREASE"));
}

}  // namespace
}  // namespace tillora::testing
