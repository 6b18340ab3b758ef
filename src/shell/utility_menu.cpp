/*
 * Shows the utility pull-down and carries out its display and printer choices. UTILS passes the
 * picked entry of the table to RunChoice. SETCOL and SETMONO both go through SetColourSet, which
 * changes the setting in use, stores it and asks for a new menu. ENDPRTFILE ends a redirection of
 * the printer output through EndPrintToFile.
 */
#include <array>

#include "screen/message.h"
#include "shell/app.h"
#include "shell/configuration.h"
#include "shell/failure_box.h"
#include "shell/menus.h"

namespace tillora::shell {
namespace {

// Rows 8 and 13 each have two entries with opposite Shown conditions, so that the pair can share
// one row.
constexpr std::array<MenuChoice, 12> kUtilityChoices = {{
    {4, " Sort      ", "   Specify sorting order for display and printing", "SKEY"},
    {5, " Indexes   ", "   Re-build lost or damaged index files", "RE_INDEX"},
    {7, " Export    ", "   Export data to a common file format", "EXPORT", Guard::kInventory},
    {8, " Text File ", "   Direct all printer output to a text file", "PRTFILE", Guard::kNone,
     ChoiceRule::kNone, Shown::kPrinterOutput},
    {8, " Printer   ", "   Direct printer output back to the printer", "ENDPRTFILE", Guard::kNone,
     ChoiceRule::kNone, Shown::kFileOutput},
    {9, " View File ", "   Look at the contents of a text file", "FLBROWSE"},
    {11, " Location  ", "   Change locations, create or remove a location", "LOC"},
    {12, " Get Info  ", "   See system status information", "STATUS"},
    {13, " Mono      ", "   Switch display to monochrome", "SETMONO", Guard::kNone,
     ChoiceRule::kNone, Shown::kColourSet},
    {13, " Color     ", "   Switch display to color", "SETCOL", Guard::kNone, ChoiceRule::kNone,
     Shown::kMonoSet},
    {15, " Backup    ", "   Create a backup copy of your data files", "BU"},
    {16, " Restore   ", "   Restore a data file from a floppy disk", "RESTORE"},
}};

void SetColourSet(App& app, bool colour) {
  // Set before it is stored: a failed store is shown, but the new setting stays in use.
  app.kit.v.CM = colour;
  Status s = StoreColourSetting(app, colour);
  if (!s.ok()) ShowFailure(app, s, "The Display Setting Could Not Be Stored");
  app.g.NEWMENU = true;
}

}  // namespace

const PullDownMenu kUtilityMenu{"UTILS", 13, 11, 33, kUtilityChoices};

void SETCOL(App& app) {
  // On a terminal without colour this passes false, the same as SETMONO.
  SetColourSet(app, app.con.terminal().IsColour());
}
void SETMONO(App& app) {
  SetColourSet(app, false);
}

void EndPrintToFile(App& app) {
  if (!app.printer.redirected()) return;
  Status s = app.printer.EndRedirect();
  if (!s.ok()) ShowFailure(app, s, "The Print File Could Not Be Closed");
}

void ENDPRTFILE(App& app) {
  EndPrintToFile(app);
  ui::MSG(app.kit, {"Output Re-Directed To Printer"});
}

void UTILS(App& app) {
  con::Console::RoutineScope scope(app.con, "UTILS");
  // A null choice runs nothing.
  if (const MenuChoice* choice = PullDown(app, kUtilityMenu)) RunChoice(app, *choice);
}

}  // namespace tillora::shell
