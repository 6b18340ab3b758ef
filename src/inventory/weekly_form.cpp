/*
 * Shows the 53 weekly sales figures of the current record in one box and lets the user change
 * them. The values are copied into a list, the entry fields edit that list, and after the read the
 * weeks that differ go back to the record in one call. One column table places both labels and
 * fields, which keeps them on matching rows.
 */
#include "inventory/weekly_form.h"

#include <vector>

#include "data/layouts.h"
#include "data/put_fields.h"
#include "inventory/screen_parts.h"
#include "platform/cp437.h"
#include "rules/sales_week.h"
#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/kit.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/key_helpers.h"

namespace tillora::inventory {
namespace {

using shell::App;

// One of the three framed columns of weeks.
struct WeekColumn {
  int left, right;   // its frame
  int label, sales;  // the columns of "WEEK OF" and "SALES"
  int first, last;   // its weeks
};
constexpr WeekColumn kColumns[] = {
    {5, 25, 7, 19, 1, 18},
    {27, 50, 30, 44, 19, 36},
    {52, 74, 55, 68, 37, 53},
};
// The longest columns hold 18 weeks, so they end on row 20, just above the frames' bottom edge on
// row 21.
constexpr int kFirstRow = 3;

// Opens the form's box and draws it; the box's handle.
std::string DrawForm(App& app, int year) {
  std::string box = ui::MAKEBOX(app.kit, 1, 5, 23, 74, app.kit.v.C_POPCOL);
  const std::string frame = Cp437("╓─╖║╜─╙║");
  for (const WeekColumn& c : kColumns) {
    ui::BXX(app.con, 1, c.left, 21, c.right, app.con.standard(), 0, 0, frame);
    app.con.Say(2, c.label, "WEEK OF");
    app.con.Say(2, c.sales, "SALES");
    for (int week = c.first; week <= c.last; ++week) {
      app.con.Say(kFirstRow + week - c.first, c.label, WeekLabel(year, week));
    }
  }
  app.con.Say(1, 26, " ");
  app.con.Say(1, 51, " ");
  // One rule across row 21 replaces the three bottom edges, with feet under the frame sides at
  // columns 25, 27, 50 and 52.
  app.con.Say(21, 5,
              Cp437("╟───────────────────╨─╨──────────────────────╨─╨─────────────────────╢"));
  ui::CENTER(app.kit, 22, "Enter Changes - F1 For Help - F10 To Exit");
  return box;
}

}  // namespace

std::string WeekLabel(int year, int week) {
  // Week 1 adds no days, week 53 adds 364.
  Date monday = rules::FirstSalesWeek(year) + 7 * (week - 1);
  return ui::CMONTHN(monday.month()) + " " + std::to_string(monday.day());
}

void WEEKDATES(App& app, db::WorkArea& inv) {
  con::Console::RoutineScope scope(app.con, "WEEKDATES");
  const con::CursorState cursor = app.con.cursor();
  std::string box = DrawForm(app, app.clock.Today().year());

  std::vector<db::Value> weeks;
  for (int week = 1; week <= data::kInvWeeks; ++week) {
    weeks.push_back(inv.Get(data::InvWeekField(week)));
  }
  std::vector<con::GetField> fields;
  for (const WeekColumn& c : kColumns) {
    for (int week = c.first; week <= c.last; ++week) {
      con::GetField f;
      f.row = kFirstRow + week - c.first;
      f.col = c.sales;
      f.name = data::InvWeekField(week);
      // Points into `weeks`, which must not grow from here on; all its values were added before
      // the first field is made.
      f.value = &weeks[week - 1];
      f.picture = "99999";
      f.range = {{0, 99999}};
      fields.push_back(std::move(f));
    }
  }
  HotKeyBinding f10(app.con, con::keys::kF10,
                    [&app](const con::HotKeyContext&) { shell::RDEXIT2(app); });
  FieldBell bell(app.con);
  app.g.INFIELD = true;
  con::ReadForm(app.con, fields, 1, con::FormOptions{true});
  app.g.INFIELD = false;

  // The list is compared with the record as it stands now, so `inv` must still be on the record
  // the values came from.
  std::vector<data::FieldWrite> changed;
  for (int week = 1; week <= data::kInvWeeks; ++week) {
    const std::string& name = data::InvWeekField(week);
    if (weeks[week - 1].number() != inv.Get(name).number())
      changed.push_back({name, weeks[week - 1]});
  }
  // The result is held until the box is gone and the cursor is back; a failure is shown only then.
  Status written = data::PutFields(inv, changed);
  ui::UNBOX(app.kit, box);
  app.con.SetCursorVisible(cursor.visible);
  app.con.MoveCursor(cursor.row, cursor.col);
  if (!written.ok()) shell::ShowFailure(app, written);
}

}  // namespace tillora::inventory
