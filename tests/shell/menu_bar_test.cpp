// The menu bar, its six pull-downs and the settings the Utility and Exit
// pull-downs store.
#include <gtest/gtest.h>

#include "screen/console/key.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;

// What one open pull-down must look like, in screen cells. The left column is that of the frame,
// width and depth count the cells inside it, and prompts and rules carry absolute row numbers.
// Inventory has eight prompts and a rule in rows 4 to 12, so its depth is 9.
struct PullDownCase {
  const char* name;
  int left, width, depth;
  std::vector<std::pair<int, std::string>> prompts;
  std::vector<int> rules;
  // Zero where there are no rules, as in Exit.
  int rule_width;
  std::string first_message;
};

// The order is that of the bar, Inventory first, because the walking test compares entry i with
// snapshot i. The table is built at the first call and shared after that.
const std::vector<PullDownCase>& PullDowns() {
  static const std::vector<PullDownCase> cases = {
      {"Inventory",
       2,
       11,
       9,
       {{4, " Find Item "},
        {5, " New Item  "},
        {6, " Browse    "},
        {7, " Orders    "},
        {9, " Transfer  "},
        {10, " Shipment  "},
        {11, " Adjust    "},
        {12, " Returns   "}},
       {8},
       11,
       "   Find an item in the inventory"},
      {"Sales",
       13,
       11,
       11,
       {{4, " Manual    "},
        {5, " Auto      "},
        {6, " P.O.S.    "},
        {8, " Set Marks "},
        {9, " Labels    "},
        {10, " Fast List "},
        {11, " Catalogue "},
        {13, " Year End  "},
        {14, " Review    "}},
       {7, 12},
       11,
       "   Enter sales from the keyboard"},
      {"Reports",
       23,
       11,
       11,
       {{4, " Sales     "},
        {5, " Inventory "},
        {6, " Combined  "},
        {7, " Top 20%   "},
        {8, " Analysis  "},
        {10, " Value     "},
        {11, " Overstock "},
        {12, " Low Stock "},
        {14, " Suppliers "}},
       {9, 13},
       11,
       "   Print a sales volume report"},
      {"Utility",
       33,
       11,
       13,
       {{4, " Sort      "},
        {5, " Indexes   "},
        {7, " Export    "},
        {8, " Text File "},
        {9, " View File "},
        {11, " Location  "},
        {12, " Get Info  "},
        {13, " Mono      "},
        {15, " Backup    "},
        {16, " Restore   "}},
       {6, 10, 14},
       11,
       "   Specify sorting order for display and printing"},
      {"Access",
       43,
       10,
       6,
       {{4, " Add User "}, {5, " Del User "}, {7, " Change   "}, {9, " Protect  "}},
       {6, 8},
       10,
       "   Add a new user password"},
      {"Exit", 53, 6, 2, {{4, " Yes  "}, {5, " No   "}}, {}, 0, "   Terminate Tillora+"},
  };
  return cases;
}

class MenuBarTest : public ShopTest {
 protected:
  void SetUp() override { MakeShop({"SL1"}); }
  // Ends the run from the bar: Escape opens Exit, Enter takes " Yes  ".
};

TEST_F(MenuBarTest, RightWalksThroughEveryPullDownAndWrapsToInventory) {
  term_.Idle();
  // Snap comes before Right, so snapshot i shows pull-down i; the seventh, taken after six steps,
  // must show Inventory again.
  for (size_t i = 0; i < PullDowns().size(); ++i) term_.Snap().Nav(keys::kRight);
  term_.Snap().Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  ASSERT_EQ(term_.snapshots().size(), 7u);
  for (size_t i = 0; i < PullDowns().size(); ++i) {
    const PullDownCase& c = PullDowns()[i];
    SCOPED_TRACE(c.name);
    const con::ScreenBuffer& s = term_.snapshots()[i];
    // Columns left + 1 to left + width and rows 4 to 3 + depth lie inside the frame. For Exit that
    // gives right = 53 + 6 + 1 = 60 and bottom = 4 + 2 = 6.
    int right = c.left + c.width + 1, bottom = 4 + c.depth;
    EXPECT_EQ(s.TextAt(3, c.left, 1), "┌");
    EXPECT_EQ(s.TextAt(3, right, 1), "╖");
    EXPECT_EQ(s.TextAt(bottom, c.left, 1), "╘");
    EXPECT_EQ(s.TextAt(bottom, right, 1), "╝");
    EXPECT_EQ(s.TextAt(bottom, c.left + 1, 1), "═");
    EXPECT_EQ(s.at(3, c.left).attr, 0x1E);  // GR+/B on the colour set
    for (const auto& [row, text] : c.prompts) {
      EXPECT_EQ(s.TextAt(row, c.left + 1, static_cast<int>(text.size())), text) << row;
    }
    for (int row : c.rules) {
      // The width counts cells. The rule glyph takes three bytes in UTF-8, so size() would not do
      // here, while the prompts are plain ASCII and can use it.
      EXPECT_EQ(s.TextAt(row, c.left + 1, c.rule_width), Repeat("─", c.rule_width)) << row;
    }
    // Padding to 80 columns makes the check cover the whole row, so the tail of a longer message
    // left from before would fail it.
    EXPECT_EQ(s.TextAt(23, 0, 80), c.first_message + std::string(80 - c.first_message.size(), ' '));
    // The first prompt carries the highlight (R/W), the others the normal colour.
    EXPECT_EQ(s.at(c.prompts[0].first, c.left + 2).attr, 0x74);
    EXPECT_EQ(s.at(c.prompts[1].first, c.left + 2).attr, 0x17);
  }
  EXPECT_EQ(term_.snapshots()[6].TextAt(4, 3, 11), " Find Item ");
}

TEST_F(MenuBarTest, LeftInInventoryOpensExitAndRightInExitOpensInventory) {
  term_.Idle().Nav(keys::kLeft).Snap().Nav(keys::kRight).Snap().Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  ASSERT_EQ(term_.snapshots().size(), 2u);
  EXPECT_EQ(term_.snapshots()[0].TextAt(4, 54, 6), " Yes  ");
  EXPECT_EQ(term_.snapshots()[1].TextAt(4, 3, 11), " Find Item ");
}

TEST_F(MenuBarTest, EscapeOnTheBarOpensExitAndNoReturnsWithTheHighlightOnExit) {
  term_.Idle().Key(keys::kEscape);                  // Inventory pull-down closes
  term_.Snap().Key(keys::kEscape);                  // the bar: Escape opens Exit
  term_.Snap().Nav(keys::kDown).Key(keys::kEnter);  // " No   "
  term_.Snap();
  QuitFromBar();
  RunProgram();
  ASSERT_EQ(term_.snapshots().size(), 3u);
  EXPECT_EQ(term_.snapshots()[0].at(2, 4).attr, 0x74);  // bar highlight on Inventory
  EXPECT_EQ(term_.snapshots()[1].TextAt(5, 54, 6), " No   ");
  // Column 55 lies on Exit and column 4 on Inventory. Escape opened Exit while Inventory was lit,
  // so the highlight must have moved along with it.
  EXPECT_EQ(term_.snapshots()[2].at(2, 55).attr, 0x74);  // back on the bar, on Exit
  EXPECT_EQ(term_.snapshots()[2].at(2, 4).attr, 0x17);
  EXPECT_EQ(term_.snapshots()[2].TextAt(23, 0, 17), "   Leave Tillora ");
  EXPECT_TRUE(app_->ending);
}

TEST_F(MenuBarTest, MonoSwitchIsStoredAndUsedAtTheNextStart) {
  term_.Idle();
  for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);  // Utility
  term_.Key('M');                                       // " Mono      "
  term_.Snap();
  QuitFromBar();
  RunProgram();
  EXPECT_FALSE(ConfigField(1, "COLMONITOR").logical());
  // Monochrome: the bar in "W,N/W", the Utility pull-down offers colour again.
  EXPECT_EQ(term_.snapshots()[0].at(2, 4).attr, 0x70);

  // The second run builds a new App, so the monochrome screen must come from the stored
  // configuration. Its Snap is number 1, because snapshots keep counting over both runs.
  term_.Idle();
  for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);
  term_.Snap().Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  EXPECT_FALSE(app_->kit.v.CM);
  EXPECT_EQ(term_.snapshots()[1].TextAt(13, 34, 11), " Color     ");
  EXPECT_EQ(term_.snapshots()[1].at(3, 33).attr, 0x07);  // no GR+/B frame in monochrome
}

TEST_F(MenuBarTest, TheSortOrderChosenIsWhatTheNextStartUses) {
  term_.Idle();
  for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);
  term_.Key(keys::kEnter);                          // " Sort      "
  // The menu opens on " Product Name  ", so one Down reaches the second order.
  term_.Snap().Nav(keys::kDown).Key(keys::kEnter);  // " Alpha Code    "
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "┤ SORT BY ├"));
  EXPECT_TRUE(SnapHas(0, " Product Name  "));
  EXPECT_EQ(ConfigField(1, "SORTBY").text().substr(0, 5), "ALPHA");

  // This start chooses no order: SL1ALPHA has to come from the SORTBY the first run stored, and
  // start-up must leave that field as it was.
  term_.Idle().Key(keys::kEscape);
  QuitFromBar();
  RunProgram();
  EXPECT_EQ(app_->g.INDXFL, "SL1ALPHA");
  EXPECT_EQ(ConfigField(1, "SORTBY").text().substr(0, 5), "ALPHA");
}

TEST_F(MenuBarTest, TheSortMenuCannotBeLeftWithEscape) {
  term_.Idle();
  for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);
  // Both Escapes have to be ignored: had one closed the menu, the Snap would not show it. The two
  // Downs then go from Product Name past Alpha Code to Numeric Code, which gives SL1CODE.
  term_.Key(keys::kEnter).Key(keys::kEscape).Key(keys::kEscape).Snap();
  term_.Nav(keys::kDown).Nav(keys::kDown).Key(keys::kEnter);  // " Numeric Code  "
  QuitFromBar();
  RunProgram();
  EXPECT_TRUE(SnapHas(0, "┤ SORT BY ├"));
  EXPECT_EQ(app_->g.INDXFL, "SL1CODE");
}

TEST_F(MenuBarTest, StartUpRebuildsMissingAndBrokenIndexes) {
  // One index is gone and another holds bytes that are no index. No key in the script asks for a
  // rebuild, so start-up has to do it unasked.
  ASSERT_TRUE(fs_->Erase("SL1NAME.NTX").ok());
  WriteFileBytes(dir_.file("SL1CODE.NTX"), "garbage");
  term_.Idle().Key(keys::kEscape);
  QuitFromBar();
  RunProgram();  // start-up's silent sort set-up rebuilds what is missing or broken
  EXPECT_TRUE(FileExists("SL1NAME.NTX"));
  EXPECT_NE(ReadFileBytes(dir_.file("SL1CODE.NTX")), "garbage");
}

}  // namespace
}  // namespace tillora::testing
