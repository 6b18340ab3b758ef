/*
 * Puts the import's questions and notices on the screen and turns the answers into a bool or a
 * booking day. The functions keep no state between calls; RunImport calls them as it examines the
 * file, with the sale day asked last. Where a box is drawn, the string from MAKEBOX is kept until
 * UNBOX takes it to close that box.
 */
#include "sales/register_dialogs.h"

#include <vector>

#include "sales/sale_dates.h"
#include "screen/box.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/kit.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "screen/question.h"
#include "shell/app.h"

namespace tillora::sales {
namespace {

using db::Value;
using shell::App;
namespace keys = con::keys;

constexpr size_t kDumpLine = 16;
constexpr size_t kDumpLines = 50;

}  // namespace

bool AskReadAgain(App& app, std::string_view name, std::string_view date) {
  return ui::MSG_YN(app.kit, "  File " + std::string(name) + " Was Read On " + std::string(date) +
                                 " - Read It Again ?");
}

void ShowHeaderSearch(App& app, const Header& header) {
  std::string box = ui::MAKEBOX(app.kit, 10, 20, 13, 60, app.kit.v.C_POPCOL);
  app.con.Say(11, 22, "Searching For End Of Header Record.");
  app.con.Say(12, 22, "Reading Byte Number - ");
  app.con.Say(12, 44, std::to_string(header.reached));
  ui::UNBOX(app.kit, box);
}

void OfferFirstPage(App& app, AuditPrinter& printer, std::string_view bytes) {
  if (!ui::MSG_YN(app.kit, "  Not A Valid Register Report - Print The First Page ?")) return;
  std::vector<std::string> lines;
  for (size_t n = 0; n < kDumpLines && n * kDumpLine < bytes.size(); ++n) {
    lines.push_back(std::to_string(n) + "  " + Printable(bytes.substr(n * kDumpLine, kDumpLine)));
  }
  printer.Lines(lines);
  printer.Eject();
}

void ShowWrongType(App& app, std::string_view name, const ReportHead& head) {
  std::string box = ui::MAKEBOX(app.kit, 16, 10, 22, 70, app.kit.v.C_POPCOL);
  app.con.Say(17, 11, " Current File Position Is Character #" + std::to_string(head.found_at));
  app.con.Say(18, 11, " Character String At This Position Is " + Printable(head.found));
  app.con.Say(19, 11, " " + std::string(name) + " Is Not A Valid Register Report");
  app.con.Say(20, 11, " Press Any Key To Continue...");
  app.con.WaitKey();
  ui::UNBOX(app.kit, box);
}

bool AskSaleDay(App& app, Date report_date, rules::SaleDay* day) {
  const Date first_week = rules::FirstSalesWeek(app.clock.Today().year());
  Value pldate = Value::FromDate(report_date);
  for (;;) {
    // The setting is on only for this one read and is off again before the first return below.
    app.con.settings().confirm = true;
    int key = ui::ONE_READ(app.kit, {{"Date Of Sales (F1 for Help)", "PLDATE", &pldate, ""}});
    app.con.settings().confirm = false;
    if (key == keys::kEscape) return false;
    *day = rules::SaleDayOf(pldate.date(), first_week);
    // A day that differs from the typed date means SaleDayOf moved it; *day already holds the
    // moved date here.
    if (day->date != pldate.date()) {
      ui::BEEP(app.kit, 1);
      ui::MSG(app.kit, {"Cannot Record Sales Before", " ", ui::FORMDATE(first_week), " ",
                        "Data Will Be Recorded For That Week.", "Press ESCAPE To Cancel."});
      // The last key decides: Escape cancels, any other accepts the moved day without the question
      // below. After a No to that question the loop offers the typed date again.
      return app.con.LastKey() != keys::kEscape;
    }
    if (ui::MSG_YN(app.kit,
                   "  Confirm - Sales Will Be Posted To The Week Of " + WeekOfText(day->date))) {
      return true;
    }
  }
}

}  // namespace tillora::sales
