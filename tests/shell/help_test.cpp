// F1 help.
#include <gtest/gtest.h>

#include <filesystem>

#include "screen/console/key.h"
#include "shell/help.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

class HelpTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }
};

TEST_F(HelpTest, EveryPullDownShowsTheInventoryPullDownsHelp) {
  term_.Idle();
  term_.Key(keys::kF1).Snap().Key('x');                         // on the Inventory pull-down
  term_.Nav(keys::kRight).Nav(keys::kRight).Nav(keys::kRight);  // Utility
  term_.Snap().Key(keys::kF1).Snap().Key('x').Snap();
  term_.Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  ASSERT_EQ(term_.snapshots().size(), 4u);
  for (size_t snap : {0u, 2u}) {
    SCOPED_TRACE(snap);
    EXPECT_EQ(term_.snapshots()[snap].TextAt(5, 6, 1), "╓");
    EXPECT_EQ(term_.snapshots()[snap].TextAt(21, 73, 1), "╜");
    EXPECT_TRUE(SnapHas(snap, "THE PULL-DOWN MENUS"));
  }
  // The help box gives back what it covered.
  EXPECT_EQ(term_.snapshots()[3], term_.snapshots()[1]);
}

TEST_F(HelpTest, AContextWithoutTextSaysSo) {
  shell::App& app = NewApp();
  term_.Snap().Key(keys::kEnter);
  shell::HELP(app, "NOSUCH", 0, "FIELD");
  EXPECT_TRUE(SnapHas(0, "No More Help Information"));
  EXPECT_TRUE(SnapHas(0, "For This Item"));
}

TEST_F(HelpTest, AMissingHelpTableIsReported) {
  shell::App& app = NewApp();
  app.help_folders.clear();
  term_.Snap().Key(keys::kEnter);
  shell::HELP(app, "LIS", 0, "ANS1");
  for (const char* line : {" HELP FILE MISSING", " Copy Them From The", " Distribution Disk.",
                           " You Should Have:", " HELP.DBF", " HELP.DBT"}) {
    EXPECT_TRUE(SnapHas(0, line)) << line;
  }
}

TEST_F(HelpTest, TheHelpTableOfTheProgramsFolderComesFirstAndItsIndexIsBuiltWhenMissing) {
  for (const char* f : {"HELP.DBF", "HELP.DBT"}) {
    std::filesystem::copy_file(std::string(TILLORA_HELP_DIR) + "/" + f, dir_.file(f));
  }
  shell::App& app = NewApp();
  app.help_folders.clear();
  term_.Snap().Key(keys::kEnter);
  shell::HELP(app, "NEWLOC", 0, "ALOC");
  EXPECT_TRUE(SnapHas(0, "NEW LOCATION CODE"));
  EXPECT_TRUE(FileExists("HELP.NTX"));
}

}  // namespace
}  // namespace tillora::testing
