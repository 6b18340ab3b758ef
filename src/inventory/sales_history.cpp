/*
 * Shows and edits an item's monthly sales history, or hands over to the weekly form. On the
 * monthly path the form is drawn from the record, the typing goes into the caller's ItemCopy, the
 * copy is written back, and RECALC then derives the year-to-date figures and has the stored total
 * compared with the months. The order matters: RECALC reads the record, not the copy, so the copy
 * has to be written first.
 */
#include "inventory/sales_history.h"

#include <string>
#include <vector>

#include "data/layouts.h"
#include "inventory/item_form.h"
#include "inventory/screen_parts.h"
#include "inventory/weekly_form.h"
#include "inventory/year_to_date.h"
#include "platform/cp437.h"
#include "screen/box.h"
#include "screen/console/colour.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/key_helpers.h"
#include "shell/text.h"

namespace tillora::inventory {
namespace {

using shell::App;

constexpr int kLeft = 22;       // where the form's lines start
constexpr int kFirstMonth = 6;  // row of January
constexpr int kProjectedCol = 33, kThisYearCol = 42, kLastYearCol = 51;

// A whole number as the history shows it: without leading blanks.
std::string Whole(double n) {
  return ui::ALLTRIM(db::FormatNumber(n, 12, 0));
}

// The function passed as field turns a month number from 1 to 12 into a field name, so one loop
// serves the three columns of the form.
double SumOf(const db::WorkArea& inv, const std::string& (*field)(int)) {
  double sum = 0;
  for (int m = 1; m <= 12; ++m) sum += inv.Get(field(m)).number();
  return sum;
}

// Adds one cell of the form; March, month 3, lands on row 6 + 3 - 1 = 8. The GetField keeps a
// pointer to value, so the value must stay alive until the form has been read.
void MonthField(std::vector<con::GetField>& fields, const std::string& field, db::Value& value,
                int month, int col) {
  con::GetField f;
  f.row = kFirstMonth + month - 1;
  f.col = col;
  f.name = "X" + field;
  f.value = &value;
  f.picture = "999999";
  f.range = {{0, 999999}};
  fields.push_back(std::move(f));
}

}  // namespace

void DrawMonthlyForm(App& app, const db::WorkArea& inv, bool adding) {
  ui::MAKEBOX(app.kit, 3, 21, 22, 59, app.kit.v.C_POPCOL);
  const std::string rule = Cp437("══════════╬════════╬════════╬════════");
  const std::string columns = Cp437("║        ║        ║        ");
  app.con.Say(4, kLeft, Cp437(" MONTH    ║  PROJ  ║        ║        "));
  app.con.Say(5, kLeft, rule);
  for (int m = 1; m <= 12; ++m) {
    app.con.Say(kFirstMonth + m - 1, kLeft, " " + ui::ADDSPACE(ui::CMONTHN(m), 9) + columns);
  }
  app.con.Say(18, kLeft, rule);
  app.con.Say(19, kLeft, " TOTALS   " + columns);
  app.con.Say(20, kLeft, Cp437("══════════╩════════╩════════╩════════"));
  app.con.Say(21, 23, " Enter Changes - Press F10 To Exit");
  const int year = app.clock.Today().year();
  app.con.Say(4, 43, std::to_string(year));
  app.con.Say(4, 52, std::to_string(year - 1));
  // The totals are summed from the record and drawn before the typing starts, so they do not
  // follow the entries.
  if (adding) return;
  const uint8_t totals = con::ParseColourPair("N/W", 0);
  app.con.Say(19, 34, Whole(SumOf(inv, data::InvProjectedField)), totals);
  app.con.Say(19, 43, Whole(SumOf(inv, data::InvMonthField)), totals);
  app.con.Say(19, 52, Whole(SumOf(inv, data::InvLastYearField)), totals);
}

con::ReadResult ReadMonthlyForm(App& app, ItemCopy& copy) {
  std::vector<con::GetField> fields;
  // The fields are queued column by column, January to December in each, and month m sits at index
  // m - 1 of the copy's arrays.
  for (int m = 1; m <= 12; ++m) {
    MonthField(fields, data::InvProjectedField(m), copy.XPRO[m - 1], m, kProjectedCol);
  }
  for (int m = 1; m <= 12; ++m) {
    MonthField(fields, data::InvMonthField(m), copy.XACT[m - 1], m, kThisYearCol);
  }
  for (int m = 1; m <= 12; ++m) {
    MonthField(fields, data::InvLastYearField(m), copy.XLST[m - 1], m, kLastYearCol);
  }
  HotKeyBinding f10(app.con, con::keys::kF10,
                    [&app](const con::HotKeyContext&) { shell::RDEXIT2(app); });
  FieldBell bell(app.con);
  KeptColour kept(app.con);
  app.con.SetColour(app.kit.v.CM ? "W/B,W/N,,,N/W" : "W/N,W/N,,,N/W");
  app.g.INFIELD = true;
  con::ReadResult read = con::ReadForm(app.con, fields, 1, con::FormOptions{true});
  app.g.INFIELD = false;
  return read;
}

HistoryKind SalesHistory(App& app, db::WorkArea& inv, ItemCopy& copy, std::string_view question,
                         bool adding, bool on_form) {
  bool weekly = ui::MSG_YN(app.kit, question, " Weekly ", " Monthly ");
  // Escape ends here, before the form is drawn or a figure written; the bool alone could not show
  // it.
  if (app.con.LastKey() == con::keys::kEscape) return HistoryKind::kNone;
  if (weekly) {
    WEEKDATES(app, inv);
  } else {
    const con::ScreenBuffer screen = app.con.screen();
    KeptColour kept(app.con);
    DrawMonthlyForm(app, inv, adding);
    con::ReadResult read = ReadMonthlyForm(app, copy);
    // Only Escape with nothing changed skips the write: Escape after a changed figure still stores
    // it, and leaving by another key stores even an unchanged copy.
    if (read.exit_key != con::keys::kEscape || read.updated) {
      Status written = copy.Replace(inv);
      if (written.ok()) {
        RECALC(app, inv, on_form);
      } else {
        shell::ShowFailure(app, written);
      }
    }
    app.con.screen() = screen;
  }
  app.con.Clear(0, 50, 0, 79);
  return weekly ? HistoryKind::kWeekly : HistoryKind::kMonthly;
}

void RECALC(App& app, db::WorkArea& inv, bool on_form) {
  YearToDate ytd = YearToDateOf(inv);
  // Figures that do not fit end the routine before WriteYearToDate, so the year-to-date fields
  // keep their old values, while months the caller has already written stay.
  if (!Fits(ytd)) {
    ShowGrossTooLarge(app);
    return;
  }
  Status written = WriteYearToDate(inv, ytd);
  if (!written.ok()) return shell::ShowFailure(app, written);
  if (on_form) ShowYearToDate(app, ytd);
  CHECKTOTAL(app, inv);
}

void CHECKTOTAL(App& app, const db::WorkArea& inv) {
  const double months = MonthlySales(inv);
  const double total = inv.Get("YTDTOTAL").number();
  // The two must be equal to pass: months adding up to 120 against a YTDTOTAL of 125 bring up the
  // warning. The record is left as it is either way.
  if (months == total) return;
  KeptColour kept(app.con);
  ui::BEEP(app.kit, 1);
  std::string item = shell::Upper("ITEM: " + ui::ALLTRIM(inv.Get("PROD").text()) + "   " +
                                  ui::ALLTRIM(inv.Get("SIZE").text()) + "   " +
                                  ui::ALLTRIM(inv.Get("PLU").text()));
  ui::MSG(app.kit,
          {item, "WARNING - Sum of monthly sales does not agree with the YTD total:", " ",
           "Sum of monthly sales...: " + Whole(months), "YTD Total:.............: " + Whole(total),
           " ", "Tillora+ will save your data as entered but you should correct",
           "the monthly sales figures or one of the three YTD Sales figures."});
  ui::CURSOFF(app.kit);
}

}  // namespace tillora::inventory
