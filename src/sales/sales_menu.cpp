/*
 * Describes the Sales pull-down as a table and ties it to the shell. INVMOD shows the menu and
 * hands the picked entry to RunChoice; AddSalesRoutines enters routines under the names the menu
 * uses.
 */
#include "sales/sales_menu.h"

#include <array>

#include "sales/keyboard_sales.h"
#include "sales/register_choice.h"
#include "shell/app.h"

namespace tillora::sales {
namespace {

using shell::App;
using shell::Guard;

// The size is part of the type: a tenth entry needs the 9 raised. Entries without a guard, PLUREAD
// and YREV, take the default of MenuChoice.
constexpr std::array<shell::MenuChoice, 9> kChoices = {{
    {4, " Manual    ", "   Enter sales from the keyboard", "KBDREAD", Guard::kInventory},
    {5, " Auto      ", "   Enter sales from a cash register data file", "PLUREAD"},
    {6, " P.O.S.    ", "   Start point-of-sale mode", "POS", Guard::kInventory},
    {8, " Set Marks ", "   Mark / Unmark all items used in label printing or combined report",
     "FLAGOFF", Guard::kInventory},
    {9, " Labels    ", "   Print price tags or bin labels", "LAB", Guard::kInventory},
    {10, " Fast List ", "   Print a basic price list and stock count for fast reference", "PLIST",
     Guard::kInventory},
    {11, " Catalogue ", "   Print a catalogue of your inventory", "CATALOG", Guard::kInventory},
    {13, " Year End  ", "   Run year-end closing / set up for new fiscal year", "YRCLOSE",
     Guard::kInventory},
    {14, " Review    ", "   Review year end sales summaries for previous years", "YREV"},
}};

}  // namespace

const shell::PullDownMenu kSalesMenu{"INVMOD", 11, 11, 13, kChoices};

void INVMOD(App& app) {
  // The scope lasts until INVMOD returns, so it also spans the routine the choice runs.
  con::Console::RoutineScope scope(app.con, "INVMOD");
  // A null choice means that nothing was picked, and nothing runs.
  if (const shell::MenuChoice* choice = shell::PullDown(app, kSalesMenu)) {
    shell::RunChoice(app, *choice);
  }
}

void AddSalesRoutines(App& app) {
  app.routines.Add("INVMOD", INVMOD);
  app.routines.Add("KBDREAD", KBDREAD);
  app.routines.Add("PLUREAD", PLUREAD);
}

}  // namespace tillora::sales
