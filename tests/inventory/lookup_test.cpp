// The item look-up of the F3 key.
#include "inventory/lookup.h"

#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "screen/one_read.h"
#include "shell/help.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

class LookupTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }
};

TEST_F(LookupTest, F3OnTheBarHasNoItemsToLookUp) {
  term_.Idle().Key(keys::kEscape).Key(keys::kF3).Snap().Key(keys::kEnter);
  QuitFromBar();
  RunProgram();
  for (const char* line : {"F3 Was Pressed", "No Items To Look Up", "At This Time"}) {
    EXPECT_TRUE(SnapHas(0, line)) << line;
  }
}

// F3 while an item code is typed: the pick list in name order pastes the full
// ten-character code in place of what the field held; Escape pastes nothing.
TEST_F(LookupTest, F3WhileACodeIsTypedPastesTheFullCode) {
  AddItem("SL1", "7", "AARDVARK FOOD");  // first in name order
  shell::App& app = NewApp();
  app.g.XLOC = "SL1";
  app.g.LISTFL = "SL1INV";
  app.g.NAMEINDX = "SL1NAME";
  app.g.ALPHAINDX = "SL1ALPHA";
  app.g.CODEINDX = "SL1CODE";
  app.g.PASTECODE = true;
  ASSERT_TRUE(app.db.Select(1).Use("SL1INV", {"SL1ALPHA"}).ok());

  shell::BindHelpKeys(app);
  struct Case {
    std::string typed;      // before F3
    std::vector<int> keys;  // after F3, with the pick list up
    std::string expected;
  } cases[] = {
      {"", {keys::kEnter}, "7         "},
      {"", {keys::kEscape, keys::kEnter}, "          "},
      {"9", {keys::kEnter}, "7         "},  // not "97": the pick replaces the start
      {"9", {keys::kEscape, keys::kEnter}, "9         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    Value code = Value::Char(std::string(10, ' '));
    term_.Type(c.typed).Key(keys::kF3).Snap();
    for (int k : c.keys) term_.Key(k);
    ui::ONE_READ(app.kit, {{"Item Code", "xplu", &code, "!!!!!!!!!!"}});
    EXPECT_EQ(code.text(), c.expected);
  }
  EXPECT_TRUE(SnapHas(0, "AARDVARK FOOD"));
  // The table is left in code order, on the current item.
  EXPECT_EQ(app.db.Select(1).ControllingKey()->text(), "PLU");
}

}  // namespace
}  // namespace tillora::testing
