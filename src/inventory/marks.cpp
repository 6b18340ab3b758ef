/*
 * Sets one mark value on the whole table behind a question and a progress box, carrying a single
 * Status from opening to closing.
 */
#include "inventory/marks.h"

#include <string>

#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "inventory/set_marks.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/question.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::inventory {

void FLAGOFF(shell::App& app) {
  con::Console::RoutineScope scope(app.con, "FLAGOFF");
  bool mark =
      ui::MSG_YN(app.kit, "  Do You Want To Mark Or Unmark All Items ?", " Marked ", " Unmarked ");
  // The bool cannot tell Escape from an answer, so the last key decides, before the table is
  // opened.
  if (app.con.LastKey() == con::keys::kEscape) return;
  std::string box = ui::MAKEBOX(app.kit, 16, 28, 18, 52, app.kit.v.C_POPCOL);
  app.con.Say(17, 30, "Checking Record");
  data::TableScope inv(app.db.Select(kInventoryArea));
  Status s = inv->Use(app.g.LISTFL);
  if (s.ok()) {
    s = SetAllMarks(*inv, mark,
                    [&app](uint32_t recno) { app.con.Say(17, 46, std::to_string(recno)); });
  }
  // Finish takes the status so far and returns the one to report, which is shown once the box is
  // gone.
  s = inv.Finish(s);
  ui::UNBOX(app.kit, box);
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::inventory
