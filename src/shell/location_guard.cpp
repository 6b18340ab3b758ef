/*
 * Opens the current inventory just long enough to count its records, then runs the routine with
 * that table closed again.
 */
#include "data/table_scope.h"
#include "screen/message.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/locations.h"
#include "shell/routines.h"

namespace tillora::shell {

void CHKPROC(App& app, std::string_view routine) {
  const Routine* run = AvailableRoutine(app, routine);
  if (run == nullptr) return;
  data::TableScope inv(app.db.current());
  Status s = inv->Use(app.g.LISTFL);
  // Read while the table is still open; Finish then closes it, and the count matters only when
  // both steps succeeded.
  uint32_t count = inv->RecCount();
  s = inv.Finish(s);
  if (!s.ok()) return ShowFailure(app, s);
  if (count == 0) {
    ui::MSG(app.kit, {app.g.XLOC + " Inventory File Is Empty", " ",
                      "Please Add At Least One New Item", "Or Select Another Location"});
    return;
  }
  (*run)(app);
}

}  // namespace tillora::shell
