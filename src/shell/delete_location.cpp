#include "data/location_records.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/question.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/location_pick.h"
#include "shell/locations.h"

namespace tillora::shell {

void DELOC(App& app) {
  con::Console::RoutineScope scope(app.con, "DELOC");
  if (app.g.XPRV < 3) return;
  auto picked =
      PickLocation(app, {18,
                         25,
                         " DELETE LOCATION",
                         {" To Delete Any", " Store Location", " Move The Bar", " With The Up &",
                          " Down Arrow Keys", " And Press ENTER", " Or ESCAPE To Quit"},
                         Cp437("┤ SELECT ├")});
  if (!picked.ok()) return ShowFailure(app, picked.status());
  const std::string& code = *picked;
  // Any listed location can be deleted, also one whose code is refused for
  // a new location now (TXT from an older installation, say): its files are
  // named inside the program's directory, which DeleteLocation checks.
  if (code.empty()) return;
  ui::BEEP(app.kit, 1);
  bool no =
      ui::MSG_YN(app.kit, "  Files For " + code + " Will Be Deleted - Do You Want To Proceed ?",
                 " No ", " Yes ");
  // Escape must not count as " Yes ", the second answer: nothing is deleted.
  if (no || app.con.LastKey() == con::keys::kEscape) return;

  if (!RunUnderWaitBox(
          app, " Deleting Location " + code, [&] { return data::DeleteLocation(app.db, code); },
          "The Location Was Not Completely Deleted")) {
    return;
  }
  if (code == app.g.XLOC) LOCSEL(app);
}

}  // namespace tillora::shell
