#include "yearend/year_close.h"

#include <optional>
#include <string>
#include <vector>

#include "data/file_swap.h"
#include "data/location_files.h"
#include "data/table_scope.h"
#include "orders/class_increase.h"
#include "orders/class_rates.h"
#include "reports/sales_report.h"
#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/question.h"
#include "screen/wait_box.h"
#include "shell/access.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "yearend/closed_year_files.h"
#include "yearend/progress_box.h"
#include "yearend/year_closing.h"

namespace tillora::yearend {
namespace {

using shell::App;
namespace keys = con::keys;

constexpr int kYearRow = 13, kYearCol = 52;
// Where the class table is read before the closing begins.
constexpr int kClassArea = 2;

constexpr char kNothingChanged[] = "The Year Was Not Closed - Nothing Was Changed";

// The two digits typed for the year to close; nullopt after Escape, fewer
// than two digits or a leading blank. The prompt shows this year's century.
std::optional<int> AskYear(App& app) {
  const std::string century = std::to_string(app.clock.Today().year() / 100);
  const std::string box = ui::MAKEBOX(app.kit, 12, 20, 15, 60, app.kit.v.C_POPCOL);
  app.con.Say(13, 21, "    Enter The Year To Close.." + century + "  :    ");
  app.con.Say(14, 21, "    Or ESCAPE To Cancel               ");
  db::Value digits = db::Value::Char("  ");
  con::GetField field;
  field.row = kYearRow;
  field.col = kYearCol;
  field.name = "XYEAR";
  field.value = &digits;
  field.picture = "99";
  std::vector<con::GetField> form = {field};
  bool& confirm = app.con.settings().confirm;  // Enter is needed to leave the field
  const bool kept = confirm;
  confirm = true;
  const con::ReadResult read = con::ReadForm(app.con, form);
  confirm = kept;
  ui::UNBOX(app.kit, box);
  const std::string& typed = digits.text();
  if (read.exit_key == keys::kEscape || typed.size() != 2 || typed[0] == ' ' || typed[1] == ' ') {
    return std::nullopt;
  }
  return (typed[0] - '0') * 10 + (typed[1] - '0');
}

// The percentages of the classes as P_INC left them; none without a class
// table.
Result<orders::ClassRates> ReadRates(App& app) {
  if (!app.fs.Exists(orders::kClassTable)) return orders::ClassRates();
  data::TableScope classes(app.db.Select(kClassArea));
  TILLORA_RETURN_IF_ERROR(orders::UseClassTable(*classes));
  Result<orders::ClassRates> rates = orders::ClassRates::Read(*classes);
  TILLORA_RETURN_IF_ERROR(classes.Finish(rates.status()));
  return rates;
}

// The closing itself, which nothing cancels once it has begun.
void CloseTheYear(App& app, const data::LocationFiles& files, const std::string& summary) {
  Result<orders::ClassRates> rates = ReadRates(app);
  if (!rates.ok()) return shell::ShowFailure(app, rates.status(), kNothingChanged);
  YearClosing closing(app.db, files, summary);
  Status s = closing.Begin();
  if (s.ok()) {
    ui::PLSWAIT(app.kit, true, " Copying To Archive");
    s = closing.Archive();
    ui::PLSWAIT(app.kit, false);
  }
  if (s.ok()) {
    ui::PLSWAIT(app.kit, true, " Preparing New " + files.code + " File");
    {
      ProgressBox progress(app);
      s = closing.Prepare(*rates,
                          [&](uint32_t done, uint32_t count) { progress.Done(done, count); });
    }
    ui::PLSWAIT(app.kit, false);
  }
  if (s.ok()) s = closing.Commit();
  if (s.ok()) return;
  if (!closing.pending()) return shell::ShowFailure(app, s, kNothingChanged);
  // The closing has taken effect, its files perhaps not all in place yet:
  // they are put there now, or else before anything can use them, at the
  // next start.
  if (data::RecoverFileSwap(app.fs).ok()) return;
  shell::ShowFailure(app, s, "Tillora+ Ends - The Change Is Completed When It Starts Again");
  app.EndProgram();
}

}  // namespace

void YRCLOSE(App& app) {
  con::Console::RoutineScope scope(app.con, "YRCLOSE");
  // The closing rewrites the whole year's figures: not for a browse-only user.
  if (!shell::MayChangeData(app)) return;
  if (!ui::MSG_YN(app.kit, "  Have You Backed Up All Inventory Files To Floppy Disks ?")) return;
  const std::optional<int> digits = AskYear(app);
  if (!digits) return;
  const int year = YearOfTwoDigits(*digits, app.clock.Today().year());
  if (!ui::MSG_YN(app.kit, "  " + std::to_string(year) + " - Is This Correct ?")) return;
  Result<data::LocationFiles> files = data::LocationFiles::For(app.g.XLOC);
  if (!files.ok()) return shell::ShowFailure(app, files.status(), kNothingChanged);
  const std::string summary = ClosedYearFile(files->code, year);
  if (app.fs.Exists(summary) &&
      !ui::MSG_YN(app.kit, "  " + summary + " Already Exists - Overwrite This File ?")) {
    return;
  }
  if (ui::MSG_YN(app.kit, "  Do You Want To Print A Final Sales Report First ?")) {
    reports::SALES(app, true);
  }
  orders::P_INC(app);  // the classes' growth, which the projections apply
  if (app.ending) return;
  if (!ui::MSG_YN(app.kit, "  Ready ! - Do You Want To Proceed ?")) return;
  CloseTheYear(app, *files, summary);
}

}  // namespace tillora::yearend
