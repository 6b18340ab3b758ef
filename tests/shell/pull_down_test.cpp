// Running the choices of the pull-downs: the empty-inventory guard, the rules
// of single choices, a routine that is not built yet, and the print-to-file
// state the bar and the Utility pull-down show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "inventory/inventory_menu.h"
#include "reports/reports_menu.h"
#include "sales/sales_menu.h"
#include "screen/console/key.h"
#include "shell/locations.h"
#include "shell/main_menu.h"
#include "shell/menus.h"
#include "shell/pull_down.h"
#include "shell/routines.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using shell::ChoiceRule;
using shell::Guard;
using shell::MenuChoice;

// The pull-downs whose choices run routines by name.
const std::vector<const shell::PullDownMenu*> kRunningPullDowns = {
    &inventory::kInventoryMenu, &sales::kSalesMenu, &reports::kReportsMenu, &shell::kUtilityMenu};

class PullDownTest : public ShopTest {
 protected:
  // Replaces every routine the four pull-downs name by one that notes its name.
  void ProbeEveryChoice(shell::App& app) {
    for (const shell::PullDownMenu* menu : kRunningPullDowns) {
      for (const MenuChoice& choice : menu->choices) {
        std::string name(choice.routine);
        app.routines.Add(name, [this, name](shell::App&) { ran_.insert(name); });
      }
    }
  }
  // The text of snapshot `snap` where a one-line message box shows `text`
  // (row 9; the column from the length, as MSG lays it out).
  std::string ShownMessage(size_t snap, const std::string& text) {
    int w = std::max(static_cast<int>(text.size()) + 1, 16);
    int col = (79 - w) / 2 - 1 + 2;
    return term_.snapshots().at(snap).TextAt(9, col, static_cast<int>(text.size()));
  }

  std::set<std::string> ran_;
};

TEST_F(PullDownTest, OnAnEmptyInventoryOnlyTheUnguardedChoicesRun) {
  MakeShop({"SL1", "SL2"}, 0);  // two locations, so the transfer's own rule lets it run
  shell::App& app = AppAt("SL1");
  ProbeEveryChoice(app);
  for (const shell::PullDownMenu* menu : kRunningPullDowns) {
    for (const MenuChoice& choice : menu->choices) shell::RunChoice(app, choice);
  }
  // Refused: Find Item, Browse, Orders, Shipment, Adjust, Returns; Manual,
  // P.O.S., Set Marks, Labels, Fast List, Catalogue, Year End; the nine
  // reports; Export.
  EXPECT_EQ(ran_, (std::set<std::string>{"ADDREC", "TRANS", "PLUREAD", "YREV", "SKEY", "RE_INDEX",
                                         "PRTFILE", "ENDPRTFILE", "FLBROWSE", "LOC", "STATUS",
                                         "SETMONO", "SETCOL", "BU", "RESTORE"}));
}

TEST_F(PullDownTest, WithItemsEveryChoiceRunsItsRoutine) {
  MakeShop({"SL1", "SL2"}, 1);
  shell::App& app = AppAt("SL1");
  ProbeEveryChoice(app);
  std::set<std::string> named;
  for (const shell::PullDownMenu* menu : kRunningPullDowns) {
    for (const MenuChoice& choice : menu->choices) {
      named.insert(std::string(choice.routine));
      shell::RunChoice(app, choice);
    }
  }
  EXPECT_EQ(ran_, named);
  EXPECT_EQ(term_.fallback_keys(), 0);  // no message box on the way
}

TEST_F(PullDownTest, MessagesNameTheCurrentLocation) {
  MakeShop({"SL1", "SL2"});
  struct Case {
    const char* pull_down;
    std::string message;  // of the second choice
  } cases[] = {{"LIS", "   Add new items to SL2 inventory"},
               {"COMP", "   Print an inventory report for location SL2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pull_down);
    shell::App& app = AppAt("SL2");
    term_.Nav(keys::kDown).Snap().Key(keys::kEscape);
    (*app.routines.Find(c.pull_down))(app);
    EXPECT_EQ(term_.snapshots().back().TextAt(23, 0, 80),
              c.message + std::string(80 - c.message.size(), ' '));
  }
}

TEST_F(PullDownTest, TransferNeedsASecondLocation) {
  MakeShop({"SL1"}, 1);
  shell::App& app = AppAt("SL1");
  ProbeEveryChoice(app);
  term_.Key('T').Snap().Key(keys::kEnter);  // " Transfer  ", then the message
  (*app.routines.Find("LIS"))(app);
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(term_.bells(), 1);
  ASSERT_EQ(term_.snapshots().size(), 1u);
  EXPECT_TRUE(SnapHas(0, "You Only Have One Active Location"));
  EXPECT_TRUE(SnapHas(0, "At Least Two Are Needed For Transfers"));
}

// Whichever way a routine is reached, a name nothing is registered under says
// so at once: before the empty-inventory guard looks at the inventory (a shop
// owner is not sent to add items for a choice that cannot run anyway) and
// before the transfer's location count.
TEST_F(PullDownTest, ARoutineNotBuiltYetSaysSoBeforeAnyOtherCheck) {
  MakeShop({"SL1"}, 0);  // an empty inventory and a single location
  const std::string kNotAvailable = "This Choice Is Not Available Yet";
  struct Case {
    const char* name;
    std::function<void(shell::App&)> run;
  } cases[] = {
      {"RunRoutine", [](shell::App& a) { shell::RunRoutine(a, "NOT_BUILT"); }},
      {"CHKPROC", [](shell::App& a) { shell::CHKPROC(a, "NOT_BUILT"); }},
      {"guarded choice",
       [](shell::App& a) {
         shell::RunChoice(a, MenuChoice{4, " Probe ", "", "NOT_BUILT", Guard::kInventory});
       }},
      {"transfer rule",
       [](shell::App& a) {
         shell::RunChoice(
             a, MenuChoice{4, " Probe ", "", "NOT_BUILT", Guard::kNone, ChoiceRule::kTwoLocations});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell::App& app = AppAt("SL1");
    size_t before = term_.snapshots().size();
    term_.Snap().Key(keys::kEnter);
    c.run(app);
    ASSERT_EQ(term_.snapshots().size(), before + 1);
    EXPECT_EQ(ShownMessage(before, kNotAvailable), kNotAvailable);
    EXPECT_FALSE(SnapHas(before, "Inventory File Is Empty"));
    EXPECT_EQ(term_.pending(), 0u);  // one box, closed by one key
    EXPECT_EQ(term_.bells(), 0);
  }
}

TEST_F(PullDownTest, ThePrintToFileNoteAndTheUtilityPromptFollowThePrinter) {
  MakeShop({"SL1"});
  shell::App& app = AppAt("SL1");
  ASSERT_TRUE(app.printer.RedirectTo("REPORTS.TXT", false).ok());
  term_.Snap();
  for (int i = 0; i < 3; ++i) term_.Nav(keys::kRight);
  term_.Key(keys::kEnter).Snap();  // the Utility pull-down
  term_.Key('P').Snap();           // " Printer   "
  term_.Key(keys::kEnter).Snap();  // back on the bar, still on Utility
  term_.Key(keys::kEnter).Snap();  // the Utility pull-down again
  term_.Key(keys::kEscape);
  QuitFromBar();
  shell::MainLoop(app);
  ASSERT_EQ(term_.snapshots().size(), 5u);
  const std::string note = " Print To File REPORTS.TXT ";
  EXPECT_EQ(term_.snapshots()[0].TextAt(24, 78 - static_cast<int>(note.size()),
                                        static_cast<int>(note.size())),
            note);
  EXPECT_EQ(term_.snapshots()[0].at(24, 51).attr, 0x47);  // W/R
  EXPECT_EQ(term_.snapshots()[1].TextAt(8, 34, 11), " Printer   ");
  EXPECT_TRUE(SnapHas(2, "Output Re-Directed To Printer"));
  EXPECT_FALSE(SnapHas(3, "Print To File"));
  EXPECT_EQ(term_.snapshots()[4].TextAt(8, 34, 11), " Text File ");
  EXPECT_FALSE(app.printer.redirected());
}

}  // namespace
}  // namespace tillora::testing
