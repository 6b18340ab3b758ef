#include "sales/sales_menu.h"

#include "shell/app.h"
#include "shell/locations.h"
#include "shell/pull_down.h"
#include "shell/routines.h"

namespace tillora::sales {

using shell::App;

void INVMOD(App& app) {
  con::Console::RoutineScope scope(app.con, "INVMOD");
  shell::PullDownFrame frame{11, 11, 13, {7, 12}, 11};
  int choice = shell::PullDown(
      app, frame,
      {{4, " Manual    ", "   Enter sales from the keyboard"},
       {5, " Auto      ", "   Enter sales from a cash register data file"},
       {6, " P.O.S.    ", "   Start point-of-sale mode"},
       {8, " Set Marks ", "   Mark / Unmark all items used in label printing or combined report"},
       {9, " Labels    ", "   Print price tags or bin labels"},
       {10, " Fast List ", "   Print a basic price list and stock count for fast reference"},
       {11, " Catalogue ", "   Print a catalogue of your inventory"},
       {13, " Year End  ", "   Run year-end closing / set up for new fiscal year"},
       {14, " Review    ", "   Review year end sales summaries for previous years"}});
  switch (choice) {
    case 1:
      shell::CHKPROC(app, "kbdread");
      break;
    case 2:
      shell::RunRoutine(app, "PLUREAD");
      break;
    case 3:
      shell::CHKPROC(app, "pos");
      break;
    case 4:
      shell::CHKPROC(app, "flagoff");
      break;
    case 5:
      shell::CHKPROC(app, "lab");
      break;
    case 6:
      shell::CHKPROC(app, "plist");
      break;
    case 7:
      shell::CHKPROC(app, "catalog");
      break;
    case 8:
      shell::CHKPROC(app, "yrclose");
      break;
    case 9:
      shell::RunRoutine(app, "YREV");
      break;
    default:
      break;
  }
}

void AddSalesRoutines(App& app) {
  app.routines.Add("INVMOD", INVMOD);
}

}  // namespace tillora::sales
