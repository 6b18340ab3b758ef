// Every routine the menu bar and its pull-downs name is registered when the
// program is put together, or is on the list of routines still to be built.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/inventory_menu.h"
#include "reports/reports_menu.h"
#include "sales/sales_menu.h"
#include "shell/main_menu.h"
#include "shell/menus.h"
#include "support/shop_fixture.h"

namespace tillora::testing {
namespace {

// Routines the menus name that no subsystem registers yet. Each issue that
// builds one takes its name off this list in the same change that registers
// it: a name that is here and registered fails the test too.
const std::set<std::string_view> kStillToBuild = {};

// The pull-downs the bar items open.
const std::vector<const shell::PullDownMenu*> kPullDowns = {
    &inventory::kInventoryMenu, &sales::kSalesMenu,  &reports::kReportsMenu,
    &shell::kUtilityMenu,       &shell::kAccessMenu, &shell::kExitMenu};

struct Reached {
  std::string name;
  std::string from;  // the bar item and the prompt that name it
};

// Every routine name reachable from the bar: each bar item's own, then those
// of the choices of the pull-down it opens.
std::vector<Reached> ReachableRoutines() {
  std::vector<Reached> reached;
  for (const shell::BarItem& item : shell::kBar) {
    std::string bar = "bar item \"" + std::string(item.text) + "\"";
    reached.push_back({std::string(item.routine), bar});
    const shell::PullDownMenu* menu = nullptr;
    for (const shell::PullDownMenu* m : kPullDowns) {
      if (m->routine == item.routine) menu = m;
    }
    if (menu == nullptr) {
      ADD_FAILURE() << bar << " runs " << item.routine << ", which has no pull-down table here";
      continue;
    }
    for (const shell::MenuChoice& choice : menu->choices) {
      if (choice.routine.empty()) continue;
      reached.push_back(
          {std::string(choice.routine), bar + ", choice \"" + std::string(choice.prompt) + "\""});
    }
  }
  return reached;
}

class MenuRoutinesTest : public ShopTest {};

TEST_F(MenuRoutinesTest, EveryRoutineAMenuNamesIsRegisteredOrStillToBeBuilt) {
  shell::App& app = NewApp();
  std::vector<Reached> reached = ReachableRoutines();
  ASSERT_GT(reached.size(), kStillToBuild.size());
  for (const Reached& r : reached) {
    bool registered = app.routines.Find(r.name) != nullptr;
    if (kStillToBuild.count(r.name) != 0) {
      EXPECT_FALSE(registered) << r.name << " (" << r.from
                               << ") is registered now: take it off kStillToBuild";
    } else {
      EXPECT_TRUE(registered) << r.name << " (" << r.from << ") is not registered";
    }
  }
}

TEST_F(MenuRoutinesTest, EveryNameStillToBeBuiltIsNamedByAMenu) {
  std::set<std::string> named;
  for (const Reached& r : ReachableRoutines()) named.insert(r.name);
  for (std::string_view name : kStillToBuild) {
    EXPECT_EQ(named.count(std::string(name)), 1u) << name << " is named by no menu";
  }
}

// The routine table compares names exactly, so the menus write every name the
// one way the routines register it: upper case, at most ten characters.
TEST_F(MenuRoutinesTest, RoutineNamesAreUpperCase) {
  for (const Reached& r : ReachableRoutines()) {
    EXPECT_LE(r.name.size(), 10u) << r.name;
    for (char c : r.name) {
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
          << r.name << " (" << r.from << ")";
    }
  }
}

// Only the Access and Exit pull-downs carry out their choices themselves;
// every other choice runs a routine by name.
TEST_F(MenuRoutinesTest, OnlyAccessAndExitChoicesNameNoRoutine) {
  for (const shell::PullDownMenu* menu : kPullDowns) {
    bool acts_itself = menu == &shell::kAccessMenu || menu == &shell::kExitMenu;
    for (const shell::MenuChoice& choice : menu->choices) {
      EXPECT_EQ(choice.routine.empty(), acts_itself) << menu->routine << choice.prompt;
    }
  }
}

}  // namespace
}  // namespace tillora::testing
