/*
 * Keeps one print job open across the items printed during a review. Print turns the current
 * record into lines and sends them; its first success sets heading_printed_, which drops the
 * heading from later items. printing_ marks a job still to be ended: Finish ends it and shows a
 * failure, the destructor ends it silently, and Print calls Finish itself when a line fails.
 */
#include "yearend/review_printout.h"

#include <string>
#include <string_view>
#include <vector>

#include "screen/print_number.h"
#include "screen/report_frame.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::yearend {
namespace {

// A number of the summary as its field stores it, without leading blanks.
std::string Trimmed(const db::Value& v) {
  return ui::TrimmedNumber(v.number(), v.decimals());
}

// "ACTUAL     " and months `first` to `first` + 5, each 6 wide, two blanks
// apart.
std::string MonthLine(const db::WorkArea& summary, int first) {
  static const char* const kFields[] = {"JANACT", "FEBACT", "MARACT", "APRACT", "MAYACT", "JUNACT",
                                        "JULACT", "AUGACT", "SEPACT", "OCTACT", "NOVACT", "DECACT"};
  // The label is 11 characters, so the first number ends at character 17, under the last letter of
  // JAN or JUL; each later one ends 8 further on.
  std::string line = "ACTUAL     ";
  for (int m = first; m < first + 6; ++m) {
    if (m > first) line += "  ";
    ui::AppendNumber(line, summary.Get(kFields[m - 1]).number(), 6);
  }
  return line;
}

std::vector<std::string> ItemLines(const db::WorkArea& summary) {
  return {"",
          "Item Name.: " + summary.Get("PROD").text() + "  " + summary.Get("SIZE").text(),
          "Item Code.: " + summary.Get("PLU").text(),
          "Total Sold: " + Trimmed(summary.Get("YTDTOTAL")),
          "Gross.....: " + Trimmed(summary.Get("YTDGROSS")),
          "Avg Price.: " + Trimmed(summary.Get("AVPRICE")),
          "",
          "Monthly Sales History:",
          "",
          "MONTH         JAN     FEB     MAR     APR     MAY     JUN",
          MonthLine(summary, 1),
          "MONTH         JUL     AUG     SEP     OCT     NOV     DEC",
          MonthLine(summary, 7),
          "",
          ""};
}

}  // namespace

ReviewPrintout::~ReviewPrintout() {
  // Finish clears printing_, so a job it has ended is not ended again here.
  if (printing_) (void)app_.printer.EndJob();
}

void ReviewPrintout::Print(const db::WorkArea& summary) {
  shell::App& app = app_;
  if (summary.Eof()) return;  // an empty table has no item to print
  if (!ui::PrinterReady(app.kit, app.printer,
                        "  Printer Not On Line - Do You Want To Try Again ?")) {
    return;
  }
  ui::PLSWAIT(app.kit, true, " Printing...");
  std::vector<std::string> lines = ItemLines(summary);
  if (!heading_printed_) {
    // "SL1-2026.DBF" gives SL1 and 2026. The length is tested because substr throws when its start
    // lies past the end.
    lines.insert(lines.begin(), "Location: " + file_.substr(0, 3) +
                                    "   Year: " + (file_.size() > 4 ? file_.substr(4, 4) : ""));
  }
  Status s;
  {
    ui::PrintedLines printed(app.printer);
    // Set before the first line is sent, so that a failure on that very line still gets the job
    // ended by Finish.
    printing_ = true;
    for (const std::string& line : lines) {
      s = app.printer.Line(line);
      if (!s.ok()) break;
    }
  }
  ui::PLSWAIT(app.kit, false);
  if (s.ok()) {
    // Set only when all lines went out: if the first item fails, the heading is sent again with
    // the next one.
    heading_printed_ = true;
    return;
  }
  Finish();
}

void ReviewPrintout::Finish() {
  if (!printing_) return;
  // Cleared before EndJob, so that the job counts as ended even when EndJob fails.
  printing_ = false;
  Status s = app_.printer.EndJob();
  if (!s.ok()) shell::ShowFailure(app_, s, "The Printout Is Not Complete");
}

}  // namespace tillora::yearend
