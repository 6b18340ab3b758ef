// Opening the current location's inventory in the user's sort order.
#include "inventory/open_inventory.h"

#include <gtest/gtest.h>

#include "shell/sort_order.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

using db::Value;

// The codes are chosen so that text and numeric order differ: as text they run 100, 20, 3 and as
// numbers 3, 20, 100, which tells the ALPHA index from the CODE index.
class OpenInventoryTest : public ShopTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("20")}, {"PROD", Text("BANANA")}},
                       {{"PLU", Text("3")}, {"PROD", Text("CHERRY")}},
                       {{"PLU", Text("100")}, {"PROD", Text("APPLE")}}});
  }

  // Names in the order the area's records come.
  static std::vector<std::string> Names(db::WorkArea& area) {
    std::vector<std::string> names;
    EXPECT_TRUE(area.ForEach(nullptr,
                             [&](db::WorkArea& a) {
                               // Cut to six characters because the field is longer than the names:
                               // APPLE comes back with one blank, and ZUCCHINI as ZUCCHI.
                               names.push_back(a.Get("PROD").text().substr(0, 6));
                               return Status::OK();
                             })
                    .ok());
    return names;
  }
};

TEST_F(OpenInventoryTest, TheSortOrderSetsTheRecordOrderAndAllThreeIndexesAreAttached) {
  struct Case {
    shell::SortOrder order;
    std::vector<std::string> names;
  } cases[] = {
      {shell::SortOrder::kName, {"APPLE ", "BANANA", "CHERRY"}},
      {shell::SortOrder::kAlpha, {"APPLE ", "BANANA", "CHERRY"}},  // "100", "20", "3"
      {shell::SortOrder::kCode, {"CHERRY", "BANANA", "APPLE "}},   // 3, 20, 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    shell::App& app = AppAt("SL1");
    // Has to come before OpenInventory, which takes the index names from app.g.
    shell::SetIndexNames(app, c.order);
    db::WorkArea& area = app.db.Select(2);
    ASSERT_TRUE(inventory::OpenInventory(app.g, area).ok());
    EXPECT_EQ(area.IndexCount(), 3);
    // Checked before Names is called, since that walk moves the area off the record the opening
    // left it on.
    EXPECT_EQ(area.Get("PROD").text().substr(0, 6), c.names[0]);  // on the first record
    EXPECT_EQ(Names(area), c.names);
  }
}

TEST_F(OpenInventoryTest, AChosenFirstIndexOrdersAndEveryIndexFollowsAWrite) {
  shell::App& app = AppAt("SL1");  // numeric code order
  const shell::Globals& g = app.g;
  db::WorkArea& area = app.db.Select(1);
  ASSERT_TRUE(inventory::OpenInventory(g, area, g.NAMEINDX).ok());
  EXPECT_EQ(Names(area), (std::vector<std::string>{"APPLE ", "BANANA", "CHERRY"}));
  // Renamed and recoded through the name order: the other two indexes follow.
  ASSERT_TRUE(area.GoTop().ok());
  // The top record in name order is APPLE. The new name sends it to the end of that order, but it
  // stays the current record, so the next Put recodes the same item. The codes are then 1, 20 and
  // 3, which sort 1, 20, 3 as text and 1, 3, 20 as numbers.
  ASSERT_TRUE(area.Put("PROD", Value::Char("ZUCCHINI")).ok());
  ASSERT_TRUE(area.Put("PLU", Value::Char("1")).ok());
  ASSERT_TRUE(inventory::OpenInventory(g, area, g.ALPHAINDX).ok());
  EXPECT_EQ(Names(area), (std::vector<std::string>{"ZUCCHI", "BANANA", "CHERRY"}));
  ASSERT_TRUE(inventory::OpenInventory(g, area, g.CODEINDX).ok());
  EXPECT_EQ(Names(area), (std::vector<std::string>{"ZUCCHI", "CHERRY", "BANANA"}));
  ASSERT_TRUE(area.Close().ok());
}

TEST_F(OpenInventoryTest, AMissingIndexOrAnIndexNotOfTheLocationIsRefused) {
  shell::App& app = AppAt("SL1");
  db::WorkArea& area = app.db.Select(1);
  EXPECT_EQ(inventory::OpenInventory(app.g, area, "SL2NAME").code(),
            Status::Code::kInvalidArgument);
  // The erased index is not the one that would set the order here, but the opening still fails as
  // a whole and leaves the area closed.
  ASSERT_TRUE(fs_->Erase("SL1ALPHA.NTX").ok());
  EXPECT_TRUE(inventory::OpenInventory(app.g, area).IsNotFound());
  EXPECT_FALSE(area.IsOpen());
}

}  // namespace
}  // namespace tillora::testing
