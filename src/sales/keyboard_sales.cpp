#include "sales/keyboard_sales.h"

#include <optional>
#include <string>
#include <vector>

#include "data/table_scope.h"
#include "inventory/open_inventory.h"
#include "rules/book_sale.h"
#include "sales/audit_printer.h"
#include "sales/sale_dates.h"
#include "sales/sale_day_dialog.h"
#include "screen/box.h"
#include "screen/console/entry_form.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "screen/video.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/globals.h"

namespace tillora::sales {
namespace {

using db::Value;
using shell::App;
namespace keys = con::keys;

// The entry box and the places in it.
constexpr int kBoxTop = 6, kBoxLeft = 20, kBoxBottom = 17, kBoxRight = 60;
constexpr int kInsideLeft = kBoxLeft + 1, kInsideRight = kBoxRight - 1;
constexpr int kTextCol = 22;
constexpr int kCodeRow = 8, kCodeCol = 46;
constexpr int kPriceRow = 12, kQuantityRow = 14, kFieldCol = 36;
constexpr int kKeyLineRow = 16;

const std::string kRule(79, '-');

// One run of the entry: the day the sales are booked under, the audit trail
// and the running gross.
struct Run {
  explicit Run(con::Printer& printer) : printer(printer) {}

  AuditPrinter printer;
  rules::SaleDay day;
  bool audit = false;
  bool heading_printed = false;
  double gross = 0;  // XGROSS: the sum of the extensions entered
};

// The sale day confirmed and its week told; false when Escape ended it.
bool ConfirmSaleDay(App& app, rules::SaleDay* day) {
  std::optional<ConfirmedDay> confirmed =
      sales::ConfirmSaleDay(app, "Confirm Or Change Date Of Sales");
  if (!confirmed) return false;
  *day = confirmed->day;
  if (confirmed->moved) return true;
  ui::MSG(app.kit,
          {"Your Sales Entries Will Be Posted Under", "The Week Of " + WeekOfText(day->date)});
  return app.con.LastKey() != keys::kEscape;
}

// The code prompt: the code typed (10 characters), "" after Escape or for an
// empty code. F3 types a looked-up item's code into the field.
std::string ReadCode(App& app) {
  app.con.Clear(7, kInsideLeft, 10, kInsideRight);
  app.con.Say(kCodeRow, kTextCol, "Enter The Product Code :          :");
  ui::CENTER(app.kit, kKeyLineRow, "     ESCAPE To Quit - F3 To Find      ");
  Value code = Value::Char(std::string(10, ' '));
  con::GetField field;
  field.row = kCodeRow;
  field.col = kCodeCol;
  field.name = "XPLU";
  field.value = &code;
  field.picture = "!!!!!!!!!!";
  std::vector<con::GetField> form = {field};
  app.g.PASTECODE = app.g.INFIELD = true;
  con::ReadResult read = con::ReadForm(app.con, form);
  app.g.PASTECODE = app.g.INFIELD = false;
  if (read.exit_key == keys::kEscape || ui::ALLTRIM(code.text()).empty()) return "";
  return code.text();
}

void ShowItem(App& app, const db::WorkArea& inv) {
  app.con.Clear(7, kInsideLeft, 16, kInsideRight);
  app.con.Say(7, kTextCol, ui::ALLTRIM(inv.Get("PLU").text()));
  app.con.Say(8, kTextCol, inv.Get("PROD").text());
  app.con.Say(9, kTextCol, inv.Get("SIZE").text());
  app.con.Say(10, kTextCol, "On-Hand: " + ui::VAR2CHAR(inv.Get("ONHAND")));
  ui::CENTER(app.kit, kKeyLineRow, "Press ENTER To Accept - ESC To Cancel");
}

// The price (offered as UNITPRICE) and the quantity (offered as 1) of the
// item shown; false after Escape. The price is accepted as offered by a
// queued Enter, so the cursor starts on the quantity.
bool ReadSale(App& app, double unitprice, rules::Sale* sale) {
  app.con.Say(kPriceRow, kTextCol, "Retail Price :       :");
  app.con.Say(kQuantityRow, kTextCol, "Quantity Sold:      :");
  Value price = Value::Number(unitprice, 7, 2);
  Value quantity = Value::Number(1, 6, 0);
  std::vector<con::GetField> form(2);
  form[0].row = kPriceRow;
  form[0].name = "XPRICE";
  form[0].value = &price;
  form[0].picture = "9999.99";
  form[0].range = {{0, 9999.99}};
  form[1].row = kQuantityRow;
  form[1].name = "XQTY";
  form[1].value = &quantity;
  form[1].picture = "@Z 999999";
  form[1].range = {{1, 999999}};
  for (con::GetField& f : form) f.col = kFieldCol;
  app.con.settings().confirm = true;
  app.g.INFIELD = true;
  app.con.PushKey(keys::kEnter);
  con::ReadResult read;
  // Up from the price leaves the form; it starts again there.
  do {
    read = con::ReadForm(app.con, form);
  } while (read.exit_key == keys::kUp);
  app.g.INFIELD = false;
  app.con.settings().confirm = false;
  app.con.Clear(11, kInsideLeft, 15, kInsideRight);
  if (read.exit_key == keys::kEscape) return false;
  *sale = {static_cast<int>(quantity.number()), price.number()};
  return true;
}

void ShowLastEntry(App& app, const db::WorkArea& inv, const rules::Sale& sale) {
  ui::BXX(app.con, 11, 22, 15, 58, app.con.standard(), 0, 0, app.kit.v.C_FRAME);
  ui::CENTER(app.kit, 11, " LAST ENTRY ");
  app.con.Say(12, 23, ui::ALLTRIM(inv.Get("PLU").text()));
  app.con.Say(13, 23, inv.Get("PROD").text());
  app.con.Say(
      14, 23,
      "Qty Sold: " + std::to_string(sale.quantity) + " @ " + ui::TrimmedNumber(sale.price, 2));
}

// Prints `lines` on the audit trail. A printer that fails is reported and
// the audit trail is switched off; the entry goes on.
void Print(App& app, Run& run, const std::vector<std::string>& lines) {
  run.printer.Lines(lines);
  if (run.printer.ok()) return;
  run.audit = false;
  shell::ShowFailure(app, run.printer.Finish(), "The Audit Trail Could Not Be Printed");
}

void PrintEntry(App& app, Run& run, const db::WorkArea& inv, const rules::Sale& sale) {
  std::vector<std::string> lines;
  if (!run.heading_printed) {
    lines = {"",
             "SALES ENTERED FOR LOCATION " + app.g.XLOC + " FOR WEEK OF " +
                 UpperLongDate(ui::BOW(run.day.date)),
             kRule,
             "CODE        PRODUCT                                    QTY     PRICE       EXT ",
             kRule};
    run.heading_printed = true;
  }
  lines.push_back(ui::ADDSPACE(inv.Get("PLU").text(), 10) + "  " +
                  ui::ADDSPACE(inv.Get("PROD").text(), 30) + " " +
                  ui::ADDSPACE(inv.Get("SIZE").text(), 6) + "   " +
                  ui::NumberText(sale.quantity, 6, 0) + "   " + ui::NumberText(sale.price, 7, 2) +
                  "  " + ui::NumberText(sale.quantity * sale.price, 9, 2));
  Print(app, run, lines);
}

void WarnBelowZero(App& app, Run& run, const db::WorkArea& inv) {
  if (run.audit) {
    Print(app, run,
          {"CODE NUMBER " + ui::ALLTRIM(inv.Get("PLU").text()) +
               " NOW HAS AN ON HAND QUANTITY LESS THAN ZERO.",
           ""});
  }
  ui::MSG(app.kit, {"WARNING!", "THIS ITEM NOW HAS AN ON HAND", "QUANTITY LESS THAN ZERO", " "});
}

void RefuseTooLarge(App& app, const rules::Booked& booked) {
  ui::MSG(app.kit, {"This Sale Was Not Booked:", " ",
                    "The Item's " + booked.too_large + " Would Become " +
                        ui::TrimmedNumber(booked.wanted, 2),
                    "More Than Its Field Can Hold"});
}

// The end of a printed audit trail: the gross, then the page is ejected.
void FinishAuditTrail(App& app, Run& run) {
  Print(app, run, {"", "GROSS SALES - " + ui::TrimmedNumber(run.gross, 2)});
  if (!run.audit) return;
  run.printer.Eject();
  Status printed = run.printer.Finish();
  if (!printed.ok()) shell::ShowFailure(app, printed, "The Audit Trail Could Not Be Printed");
}

// The entry itself: codes read and their sales booked until Escape or an
// empty code.
Status EnterSales(App& app, Run& run, db::WorkArea& inv) {
  for (;;) {
    std::string code = ReadCode(app);
    if (code.empty()) return Status::OK();
    TILLORA_RETURN_IF_ERROR(inv.Seek(Value::Char(code)));
    if (!inv.Found()) {
      ui::MSG(app.kit, {" Not Found"});
      continue;
    }
    ShowItem(app, inv);
    rules::Sale sale;
    if (!ReadSale(app, inv.Get("UNITPRICE").number(), &sale)) continue;
    Result<rules::Booked> booked = rules::BookSale(inv, sale, run.day);
    if (!booked.ok()) return booked.status();
    if (!booked->booked()) {
      RefuseTooLarge(app, *booked);
      continue;
    }
    run.gross += sale.quantity * sale.price;
    ShowLastEntry(app, inv, sale);
    if (run.audit) PrintEntry(app, run, inv, sale);
    if (booked->onhand < 0) WarnBelowZero(app, run, inv);
  }
}

}  // namespace

void KBDREAD(App& app) {
  con::Console::RoutineScope scope(app.con, "KBDREAD");
  // The bar's bottom edge over the top of the Sales pull-down, which the
  // cleared rows below it leave standing otherwise.
  app.con.Say(3, 1, shell::BOXLINE2);
  app.con.Clear(4, 0, 21, 79);
  Run run(app.printer);
  run.audit = ui::MSG_YN(app.kit, "  Print An Audit Trail Of Sales Entries ?");
  if (app.con.LastKey() == keys::kEscape) return;
  if (run.audit && !ui::PrinterReady(app.kit, app.printer)) return;
  if (!ConfirmSaleDay(app, &run.day)) return;

  data::TableScope inv(app.db.Select(1));
  Status s = inventory::OpenInventory(app.g, *inv, app.g.ALPHAINDX);
  if (!s.ok()) return shell::ShowFailure(app, s);
  std::string screen = app.con.screen().SaveRegion(0, 0, 24, 79);
  std::string box =
      ui::MAKEBOX(app.kit, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, app.kit.v.C_POPCOL);
  s = EnterSales(app, run, *inv);
  if (run.audit && run.heading_printed) FinishAuditTrail(app, run);
  s = inv.Finish(s);
  ui::UNBOX(app.kit, box);
  app.con.screen().RestoreRegion(0, 0, 24, 79, screen);
  if (!s.ok()) shell::ShowFailure(app, s);
}

}  // namespace tillora::sales
