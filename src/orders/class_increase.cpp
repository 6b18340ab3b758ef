/*
 * Brings the product class table up to date with the inventory and then lets the user edit each
 * class's percentage. P_INC runs the two halves in order and skips the editing when the refresh
 * failed. Each half opens the tables it needs through its own scopes, so nothing is carried
 * between them but the table on disk. The first failure met is the one shown.
 */
#include "orders/class_increase.h"

#include "data/table_scope.h"
#include "orders/class_rates.h"
#include "orders/edit_grid.h"
#include "orders/work_areas.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::orders {
namespace {

using shell::App;

Status Refresh(App& app) {
  // This must come before the tables are opened, since creating the class table closes every open
  // one.
  TILLORA_RETURN_IF_ERROR(EnsureClassTable(app.db));
  data::TableScope inv(app.db.area(kInventoryArea));
  data::TableScope classes(app.db.area(kClassArea));
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  TILLORA_RETURN_IF_ERROR(UseClassTable(*classes));
  TILLORA_RETURN_IF_ERROR(RefreshClassTable(*classes, *inv));
  return inv.Finish(classes.Finish());
}

Status EditRates(App& app) {
  data::TableScope classes(app.db.Select(kClassArea));
  TILLORA_RETURN_IF_ERROR(UseClassTable(*classes));
  const con::ScreenBuffer screen = app.con.screen();
  const con::CursorState cursor = app.con.cursor();
  app.con.ClearScreen();
  // `confirm` refers to the console's own setting, so both assignments act on the console at once.
  // The setting is on only while SCAN2 runs and is left off afterwards.
  bool& confirm = app.con.settings().confirm;
  confirm = true;
  SCAN2(app, *classes);
  confirm = false;
  app.con.screen() = screen;
  app.con.SetCursorVisible(cursor.visible);
  return classes.Finish();
}

}  // namespace

void P_INC(App& app) {
  con::Console::RoutineScope scope(app.con, "P_INC");
  app.con.Clear(0, 0, 0, 79);
  ui::PLSWAIT(app.kit, true, " Getting Product Class Information");
  Status s = Refresh(app);
  ui::PLSWAIT(app.kit, false);
  if (s.ok()) s = EditRates(app);
  // Closing is done after a failure too, but its status counts only when the earlier steps
  // succeeded.
  Status closed = app.db.CloseAll();
  if (s.ok()) s = closed;
  if (!s.ok()) shell::ShowFailure(app, s);
}

void SCAN2(App& app, db::WorkArea& classes) {
  GridDesign design;
  design.routine = "SCAN2";
  design.title = "Product Class Percent Increases";
  design.rule = " Only The PERCENT INCREASE Field Can Be Changed (% INC) ";
  design.keys = "F1Help   F10Exit";
  design.key_marks = {{20, '\x18'}, {21, '\x19'}};
  design.columns = {{"% INC", "INC", "999", true}, {"CLASS", "CLASS", "XXXXXXXXXXXXX"}};
  design.column_moves = false;
  design.help = {{"                       PERCENT INCREASE", " ",
                  "> This screen allows you to tell Tillora+ your anticipated",
                  "increase in sales over the same period last year for each product",
                  "class. This is entered as a percent increase.", " ",
                  "> To change a percent increase field highlight it and start typing.",
                  "Press ENTER when done. Please note that the product class names",
                  "cannot be changed here."}};
  // The column number is ignored because INC is the only editable column. A failed write is shown
  // here, on the spot, and the grid stays open.
  RunEditGrid(app, classes, design, [&](size_t, const db::Value& typed) {
    Status s = classes.Put("INC", typed);
    if (s.ok()) s = classes.Flush();
    if (!s.ok()) shell::ShowFailure(app, s);
    return s.ok();
  });
}

}  // namespace tillora::orders
