/*
 * Prints one page for the record on which the current work area stands. PREC runs PrintItemRecord
 * through RunReport, which shows any failure it returns. PrintItemRecord settles the printer,
 * opens the frame and passes a new ItemFields to PrintRecord, which writes the page from top to
 * bottom. No WorkOrder is attached, so the fields are read straight from the table.
 */
#include "reports/item_record.h"

#include <string>

#include "reports/item_fields.h"
#include "reports/item_notes.h"
#include "reports/report_common.h"
#include "screen/print_number.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::reports {
namespace {

// A number as the record prints it: without leading blanks, with the
// decimals of its field.
std::string Figure(double n, int decimals = 0) {
  return ui::TrimmedNumber(n, decimals);
}

// "PROJECTED  " and the like, then the six months from `first`, 6 wide and
// two blanks apart.
template <typename Month>
std::string HalfYear(std::string_view label, int first, Month month) {
  // The labels are 11 characters, so the first month fills columns 12 to 17 and the second 20 to
  // 25, ending under the last letters of JAN and FEB in the heading. A label of another length
  // would shift its row.
  std::string line(label);
  for (int m = first; m < first + 6; ++m) {
    if (m > first) line += "  ";
    line += ui::NumberText(month(m), 6);
  }
  return line;
}

void PrintHalfYear(ui::ReportFrame& report, const ItemFields& item, int first,
                   std::string_view months) {
  report.Line(months);
  report.Line(HalfYear("PROJECTED  ", first, [&](int m) { return item.Pro(m); }));
  report.Line(HalfYear("ACTUAL     ", first, [&](int m) { return item.Act(m); }));
  report.Line(HalfYear("LAST YEAR  ", first, [&](int m) { return item.Lst(m); }));
}

void PrintRecord(shell::App& app, ui::ReportFrame& report, const ItemFields& item) {
  report.Line("Location: " + app.g.XLOC + "       Date Printed: " + ReportDate(app));
  report.Line();
  report.Line("Item Name....: " + item.Text(Field::kProd) + "  " + item.Text(Field::kSize));
  report.Line("Item Code....: " + item.Text(Field::kPlu));
  report.Line("Item Class...: " + item.Text(Field::kClass));
  report.Line("Pack Qty.....: " + Figure(item.Num(Field::kPkg)));
  report.Line("Wholsale Cost: " + Figure(item.Num(Field::kUnitCost), 2));
  report.Line("Adjusted Cost: " + Figure(item.Num(Field::kAdjCost), 2));
  report.Line("Unit Price...: " + Figure(item.Num(Field::kUnitPrice), 2));
  report.Line("Supplier.....: " + item.Text(Field::kSupplier));
  report.Line(std::string("Taxable......: ") + (item.Flag(Field::kTaxable) ? "Yes" : "No"));
  report.Line("Base Stock...: " + Figure(item.Num(Field::kBaStock)));
  report.Line("Onhand.......: " + Figure(item.Num(Field::kOnHand)));
  report.Line("Last Updated.: " + UpperDate(item.DateOf(Field::kLastUpd)));
  report.Line("Re-Order Pt..: " + Figure(item.Num(Field::kRop)));
  report.Line("Re-Order Qty.: " + Figure(item.Num(Field::kRoq)));
  report.Line("On Order.....: " + Figure(item.Num(Field::kOnOrder)));
  // The order date is printed only while a quantity is outstanding. At 0 or below the line is left
  // out, even if the record still holds a date.
  if (item.Num(Field::kOnOrder) > 0) {
    report.Line("Date Ordered.: " + UpperDate(item.DateOf(Field::kOrDate)));
  }
  report.Line("Last Received: " + UpperDate(item.DateOf(Field::kLastShip)));
  report.Line("Qty. Received: " + Figure(item.Num(Field::kRecvd)));

  report.Line();
  report.Line();
  report.Line("Year-To-Date Sales:");
  report.Line();
  for (int n = 1; n <= 4; ++n) {
    // Slot 1 is printed even with nothing sold, so the section has at least one line. Counts of 0,
    // 5, 0 and 2 print slots 1, 2 and 4.
    if (n > 1 && item.Ytd(n) <= 0) continue;
    report.Line(Figure(item.Ytd(n)) + " Sold @ " + Figure(item.Price(n), 2));
  }
  report.Line("Total Sold: " + Figure(item.Num(Field::kYtdTotal)));
  report.Line("Gross.....: " + Figure(item.Num(Field::kYtdGross), 2));

  report.Line();
  report.Line();
  report.Line("Monthly Sales History:");
  report.Line();
  PrintHalfYear(report, item, 1, "MONTH         JAN     FEB     MAR     APR     MAY     JUN");
  report.Line();
  PrintHalfYear(report, item, 7, "MONTH         JUL     AUG     SEP     OCT     NOV     DEC");
  report.Line();
  report.Line();

  // Tested after trimming, so a memo of blanks prints no "Text:" heading.
  std::string notes = item.Text(Field::kNotes);
  if (!ui::ALLTRIM(notes).empty()) {
    report.Line("Text:");
    report.Line();
    for (const std::string& line : NoteLines(notes)) report.Line(line);
  }
}

Status PrintItemRecord(shell::App& app) {
  // The printer is tested here with its own question, which is why Open below is told not to check
  // it again. Giving up returns OK, so RunReport shows no failure message.
  if (!ui::PrinterReady(app.kit, app.printer,
                        "  Printer Not On Line - Do You Want To Try Again ?")) {
    return Status::OK();
  }
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.check_printer = false, .wait_message = " Printing..."})) return Status::OK();
  // No Escape test: the record is one page.
  PrintRecord(app, report, ItemFields(app.db.current()));
  return report.Close();
}

}  // namespace

// Works on the table as the caller has it open, with no Select, Use or move of the pointer, so the
// pointer must already be on the item to print.
void PREC(shell::App& app) {
  RunReport(app, "PREC", [&] { return PrintItemRecord(app); });
}

}  // namespace tillora::reports
