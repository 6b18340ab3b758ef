// The Sales pull-down and the screens of its choices: a choice that clears the
// work area leaves no edge of the pull-down on the bar's bottom row.
#include "sales/sales_menu.h"

#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class SalesMenuTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }
};

TEST_F(SalesMenuTest, ChoicesThatClearTheWorkAreaRedrawTheBarsBottomEdge) {
  const struct {
    const char* choice;
    int downs;  // from Manual
    const char* first_question;
  } cases[] = {
      {"Manual", 0, "Print An Audit Trail Of Sales Entries ?"},
      {"Auto", 1, "Location Of Cash Register Data Files (F1 For Help)"},
      {"Review", 8, "Sorry - No Files Found To Review"},
  };
  std::string bottom_edge = "█";
  for (int i = 0; i < 78; ++i) bottom_edge += "▄";
  bottom_edge += "█";
  size_t snap = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    for (int i = 0; i < c.downs; ++i) term_.Nav(keys::kDown);
    term_.Key(keys::kEnter).Snap().Key(keys::kEscape);
    RunRoutine("INVMOD");
    ASSERT_EQ(term_.snapshots().size(), snap + 1);
    EXPECT_TRUE(SnapHas(snap, c.first_question));
    EXPECT_EQ(SnapRow(snap, 3), bottom_edge);
    ++snap;
  }
}

}  // namespace
}  // namespace tillora::testing
