#include "yearend/year_review.h"

#include <string>

#include "data/table_scope.h"
#include "screen/box.h"
#include "screen/file_chooser.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/globals.h"
#include "yearend/closed_year_files.h"
#include "yearend/review_grid.h"

namespace tillora::yearend {
namespace {

using shell::App;

constexpr int kSummaryArea = 1;
constexpr char kWorkIndex[] = "temp";

// The key of the review's order: the one of the sort order in use.
const char* OrderKey(const shell::Globals& g) {
  if (g.INDXFL == g.NAMEINDX) return "PROD";
  if (g.INDXFL == g.ALPHAINDX) return "PLU";
  return "VAL(PLU)";
}

// The summary table picked, "" when none was.
Result<std::string> ChooseTable(App& app) {
  // The bar's bottom edge over the top of the Sales pull-down, which the
  // cleared rows below it leave standing otherwise.
  app.con.Say(3, 1, shell::BOXLINE2);
  app.con.Clear(4, 0, 21, 79);
  Result<std::vector<DirEntry>> tables = app.fs.List(kClosedYearPattern);
  if (!tables.ok()) return tables.status();
  if (tables->empty()) {
    ui::MSG(app.kit, {"Sorry - No Files Found To Review"});
    return std::string();
  }
  const std::string box = ui::MAKEBOX(app.kit, 8, 1, 16, 25, app.kit.v.C_POPCOL);
  int row = 9;
  for (const char* line : {" REVIEW SALES FROM", " PREVIOUS YEARS", "", " Select A File To",
                           " Review Then Press", " ENTER Or ESCAPE", " To Cancel."}) {
    app.con.Say(row++, 2, line);
  }
  app.con.Say(7, 31, "FILE NAME         SIZE    DATE      TIME");
  Result<std::string> name = ui::CHOOSEFL(app.kit, kClosedYearPattern, 8, 30, 22);
  app.con.Clear(7, 31, 7, 79);
  ui::UNBOX(app.kit, box);
  return name;
}

// The summary table opened in `summary` and indexed for the review.
Status OpenForReview(App& app, db::WorkArea& summary, const std::string& name) {
  TILLORA_RETURN_IF_ERROR(summary.Use(name));
  for (const ReviewColumn& column : kReviewColumns) {
    if (summary.FieldPos(column.field) == 0) {
      return Status::InvalidArgument(
          name + " is not the summary of a closed year: it has no field " + column.field);
    }
  }
  return summary.Index(kWorkIndex, OrderKey(app.g));
}

}  // namespace

void YREV(App& app) {
  con::Console::RoutineScope scope(app.con, "YREV");
  Result<std::string> name = ChooseTable(app);
  if (!name.ok()) return shell::ShowFailure(app, name.status());
  if (name->size() < 8) return;
  data::TableScope summary(app.db.Select(kSummaryArea));
  ui::PLSWAIT(app.kit, true, " Indexing " + *name);
  Status s = OpenForReview(app, *summary, *name);
  ui::PLSWAIT(app.kit, false);
  if (s.ok()) ReviewGrid(app, *summary, *name);
  s = summary.Finish(s);
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::yearend
