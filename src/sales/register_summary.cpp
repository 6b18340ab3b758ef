/*
 * Builds a sales report grouped by class and prints it if the user agrees. PrintSalesSummary asks,
 * waits for the printer, opens the work table in a free area and hands it to SummaryLines, which
 * walks it twice: once for the grand total, once for the groups. All lines are made before the
 * first is printed, so a failed read leaves no half report on paper.
 */
#include "sales/register_summary.h"

#include "data/table_scope.h"
#include "sales/audit_printer.h"
#include "sales/register_passes.h"
#include "sales/sale_dates.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/message.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/text.h"

namespace tillora::sales {
namespace {

using shell::App;

const std::string kRule(78, '-');

// The class as the summary names it.
std::string ClassName(const db::WorkArea& work) {
  // Case is folded as in the index key UPPER(class), so that records the index puts together also
  // compare equal here.
  std::string name = shell::Upper(ui::ALLTRIM(work.Get("CLASS").text()));
  return name.empty() ? "UNCLASSIFIED" : name;
}

std::string RecordLine(const db::WorkArea& work) {
  return ui::ADDSPACE(work.Get("PLU").text(), 10) + " " +
         ui::ADDSPACE(work.Get("PROD").text(), 30) + " " +
         ui::ADDSPACE(work.Get("SIZE").text(), 13) +
         ui::NumberText(work.Get("QTYSOLD").number(), 6, 0) + " " +
         ui::NumberText(work.Get("SELLPRICE").number(), 7, 2) + "   " +
         ui::TrimmedNumber(work.Get("SELLTOTAL").number(), 2);
}

}  // namespace

Result<std::vector<std::string>> SummaryLines(db::WorkArea& work, const SummaryTitle& title) {
  // The group loop ends a class at the first different name, so records must come in class order;
  // unsorted, a class could be headed more than once.
  TILLORA_RETURN_IF_ERROR(work.Index("stats", "UPPER(class)+prod"));
  double total = 0;
  // The total is needed before any group is written: the title shows it and each percentage
  // divides by it.
  TILLORA_RETURN_IF_ERROR(work.ForEach(nullptr, [&](db::WorkArea& w) {
    total += w.Get("SELLTOTAL").number();
    return Status::OK();
  }));
  std::vector<std::string> lines = {
      "SALES DATA FILE " + title.file + " FOR LOCATION " + title.xloc,
      "READ INTO INVENTORY ON " + UpperLongDate(title.today),
      "SALES RECORDED UNDER WEEK OF " + UpperLongDate(ui::BOW(title.day.date)),
      "TOTAL SALES ON THIS REPORT IS " + ui::TrimmedNumber(total, 2), ""};
  // The second pass has to begin at the first record, wherever the first pass left the table.
  TILLORA_RETURN_IF_ERROR(work.GoTop());
  while (!work.Eof()) {
    const std::string name = ClassName(work);
    lines.insert(
        lines.end(),
        {kRule, "CLASS - " + name,
         "CODE       PRODUCT                                        QTY   PRICE    TOTAL", kRule});
    double class_total = 0;
    // Eof is tested first, so no class is read past the last record. The Skip in here also moves
    // the outer loop on.
    while (!work.Eof() && ClassName(work) == name) {
      lines.push_back(RecordLine(work));
      class_total += work.Get("SELLTOTAL").number();
      TILLORA_RETURN_IF_ERROR(work.Skip());
    }
    // A class with 50 of a total of 200 gives 25. A total of zero gives 0 instead of a division by
    // zero. Each share is rounded by itself, so three equal classes show 33.33 each and add up to
    // 99.99.
    double percent = total == 0 ? 0 : db::RoundHalfAway(class_total / total * 100, 2);
    lines.insert(lines.end(),
                 {"", "CLASS " + name + " GROSS SALES - " + ui::TrimmedNumber(class_total, 2),
                  "PERCENT OF  TOTAL SALES - " + ui::TrimmedNumber(percent, 2), "", ""});
  }
  lines.insert(lines.end(), {"", ""});
  return lines;
}

void PrintSalesSummary(App& app, const SummaryTitle& title) {
  if (!ui::MSG_YN(app.kit, "  Do You Want A Printed Summary Of The Sales ?")) return;
  // Redirected output needs no ready printer. After the message any key but Escape tests the
  // printer again.
  while (!app.printer.redirected() && !app.printer.Ready()) {
    ui::MSG(app.kit, {"Printer Not Ready - Please Check That It Is On Line", " ",
                      "Press Any Key Or ESCAPE To Quit"});
    // Leaving here is still free of clean-up: neither the wait box nor the work table is open yet.
    if (app.con.LastKey() == con::keys::kEscape) return;
  }
  ui::PLSWAIT(app.kit, true, " Preparing Sales Summary...");
  data::TableScope work(app.db.Select(app.db.FreeArea()));
  Status s = work->Use(kWorkTable);
  // A failed Use is carried on as the status of `lines`, so opening and reading share one failure
  // path.
  Result<std::vector<std::string>> lines =
      s.ok() ? SummaryLines(*work, title) : Result<std::vector<std::string>>(s);
  s = work.Finish(lines.status());
  AuditPrinter printer(app.printer);
  if (s.ok()) printer.Lines(*lines);
  Status printed = printer.Finish();
  ui::PLSWAIT(app.kit, false);
  // The wait box is down before a failure is shown. A table failure goes first and hides a
  // printing one.
  if (!s.ok()) return shell::ShowFailure(app, s);
  if (!printed.ok()) shell::ShowFailure(app, printed, "The Summary Could Not Be Printed");
}

}  // namespace tillora::sales
