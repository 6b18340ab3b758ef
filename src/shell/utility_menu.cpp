#include "screen/message.h"
#include "shell/app.h"
#include "shell/configuration.h"
#include "shell/failure_box.h"
#include "shell/locations.h"
#include "shell/menus.h"
#include "shell/pull_down.h"
#include "shell/routines.h"
#include "shell/sort_order.h"

namespace tillora::shell {
namespace {

void SetColourSet(App& app, bool colour) {
  app.kit.v.CM = colour;
  Status s = StoreColourSetting(app, colour);
  if (!s.ok()) ShowFailure(app, s, "The Display Setting Could Not Be Stored");
  app.g.NEWMENU = true;
}

// " Printer   ": printer output goes back to the printer.
void BackToPrinter(App& app) {
  app.g.ADDFL.clear();
  Status s = app.printer.EndRedirect();
  if (!s.ok()) ShowFailure(app, s, "The Print File Could Not Be Closed");
  ui::MSG(app.kit, {"Output Re-Directed To Printer"});
  app.g.PRFILE = false;
}

}  // namespace

void SETCOL(App& app) {
  SetColourSet(app, true);
}
void SETMONO(App& app) {
  SetColourSet(app, false);
}

void UTILS(App& app) {
  con::Console::RoutineScope scope(app.con, "UTILS");
  const Globals& g = app.g;
  bool colour = app.kit.v.CM;
  PullDownFrame frame{13, 11, 33, {6, 10, 14}, 11};
  std::vector<PullDownPrompt> prompts = {
      {4, " Sort      ", "   Specify sorting order for display and printing"},
      {5, " Indexes   ", "   Re-build lost or damaged index files"},
      {7, " Export    ", "   Export data to a common file format"},
      g.PRFILE ? PullDownPrompt{8, " Printer   ", "   Direct printer output back to the printer"}
               : PullDownPrompt{8, " Text File ", "   Direct all printer output to a text file"},
      {9, " View File ", "   Look at the contents of a text file"},
      {11, " Location  ", "   Change locations, create or remove a location"},
      {12, " Get Info  ", "   See system status information"},
      colour ? PullDownPrompt{13, " Mono      ", "   Switch display to monochrome"}
             : PullDownPrompt{13, " Color     ", "   Switch display to color"},
      {15, " Backup    ", "   Create a backup copy of your data files"},
      {16, " Restore   ", "   Restore a data file from a floppy disk"},
  };
  switch (PullDown(app, frame, prompts)) {
    case 1:
      SKEY(app);
      break;
    case 2:
      RE_INDEX(app);
      break;
    case 3:
      CHKPROC(app, "export");
      break;
    case 4:
      if (g.PRFILE) {
        BackToPrinter(app);
      } else {
        RunRoutine(app, "PRTFILE");
      }
      break;
    case 5:
      RunRoutine(app, "FLBROWSE");
      break;
    case 6:
      LOC(app);
      break;
    case 7:
      RunRoutine(app, "STATUS");
      break;
    case 8:
      if (!colour && app.con.terminal().IsColour()) {
        SETCOL(app);
      } else {
        SETMONO(app);
      }
      break;
    case 9:
      RunRoutine(app, "BU");
      break;
    case 10:
      RunRoutine(app, "RESTORE");
      break;
    default:
      break;
  }
}

}  // namespace tillora::shell
