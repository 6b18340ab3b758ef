/*
 * Lets the user pick a client by name from the table open in area 1, and tells the interrupted
 * routine about it through QUICKLOOKU.
 */
#include "data/layouts.h"
#include "platform/cp437.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/pick_list.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/help.h"
#include "shell/hot_key_restore.h"

namespace tillora::shell {

void LKUP2(App& app) {
  HotKeyRestore restore(app);
  Globals& g = app.g;
  db::WorkArea& area = app.db.Select(1);
  // Reset first, so a way out other than Enter leaves it false.
  g.QUICKLOOKU = false;
  if (!area.IsOpen() || area.FieldName(data::kClientPcodePos) != "PCODE") {
    ui::MSG(app.kit, {"Not A Valid Client Data File.", " ", "Rename The Current CLIENT.DBF",
                      "And A New One Will Be Created."});
    return;
  }
  if (area.RecCount() == 0) {
    ui::MSG(app.kit, {"F3 Was Pressed", " ", "No Names To Look Up", "At This Time"});
    Status closed = area.Close();
    if (!closed.ok()) ShowFailure(app, closed);
    return;
  }
  Status s = area.GoTop();
  if (!s.ok()) return ShowFailure(app, s);
  ui::C7(app.kit);
  Result<int> key =
      ui::SMALL(app.kit, "LNAME+' '+FNAME+'  '+ADDR",
                Cp437("─┤Name├──────────────────────┤Street Address├───────────────────"), 1);
  if (!key.ok()) return ShowFailure(app, key.status());
  if (*key == con::keys::kEnter) {
    // The restore on leaving reselects the old work area but moves no record, so area 1 stays on
    // the client picked. The pushed Escape goes to the next read, with QUICKLOOKU marking that a
    // pick came before it.
    g.QUICKLOOKU = true;
    app.con.PushKey(con::keys::kEscape);
  }
}

}  // namespace tillora::shell
