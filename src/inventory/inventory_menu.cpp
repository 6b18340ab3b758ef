/*
 * Holds the Inventory pull-down and connects it to the routines behind it. LIS shows the menu,
 * points LISTFL at the current location's table and runs the choice. Choices refer to routines by
 * name, and AddInventoryRoutines enters this subsystem's functions under such names.
 */
#include "inventory/inventory_menu.h"

#include <array>

#include "data/location_files.h"
#include "inventory/find_item.h"
#include "inventory/item_grid.h"
#include "inventory/lookup.h"
#include "inventory/marks.h"
#include "inventory/new_item.h"
#include "shell/app.h"

namespace tillora::inventory {
namespace {

using shell::App;
using shell::ChoiceRule;
using shell::Guard;

// Transfer has to spell out Guard::kNone because its rule is the next positional member. New Item
// names no guard, unlike the choices that work on existing items.
constexpr std::array<shell::MenuChoice, 8> kChoices = {{
    {4, " Find Item ", "   Find an item in the inventory", "FINDREC", Guard::kInventory},
    {5, " New Item  ", "   Add new items to &xloc inventory", "ADDREC"},
    {6, " Browse    ", "   Browse through inventory file", "BRWS", Guard::kInventory},
    {7, " Orders    ", "   Create or process stock orders", "ORMENU", Guard::kInventory},
    {9, " Transfer  ", "   Transfer stock from one location to another", "TRANS", Guard::kNone,
     ChoiceRule::kTwoLocations},
    {10, " Shipment  ",
     "   Enter a shipment received (see also 'Enter A Shipment' under the Orders menu)", "SHIPMENT",
     Guard::kInventory},
    {11, " Adjust    ", "   Adjust the on-hand quantity for an item", "INVREAD", Guard::kInventory},
    {12, " Returns   ", "   Re-stock items returned by the customer", "STOCKRETUR",
     Guard::kInventory},
}};

}  // namespace

const shell::PullDownMenu kInventoryMenu{"LIS", 9, 11, 2, kChoices};

void LIS(App& app) {
  con::Console::RoutineScope scope(app.con, "LIS");
  const shell::MenuChoice* choice = shell::PullDown(app, kInventoryMenu);
  // Leaving the menu without a choice keeps LISTFL as it was.
  if (choice == nullptr) return;
  // Every choice works on the current location's inventory.
  if (auto files = data::LocationFiles::For(app.g.XLOC); files.ok()) app.g.LISTFL = files->table;
  // Runs last, so that the routine finds LISTFL already set.
  shell::RunChoice(app, *choice);
}

// A name that also appears in kChoices must be spelled the same in both places.
void AddInventoryRoutines(App& app) {
  app.routines.Add("LIS", LIS);
  app.routines.Add("LOOKUP", LOOKUP);
  app.routines.Add("FINDREC", FINDREC);
  app.routines.Add("ADDREC", ADDREC);
  app.routines.Add("BRWS", BRWS);
  app.routines.Add("FLAGOFF", FLAGOFF);
}

}  // namespace tillora::inventory
