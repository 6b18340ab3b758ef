/*
 * Ranks the items by units sold or by money, for the year to date or a single month, and prints
 * the top fifth. RunTopSellers asks for period and ranking in a loop, so several lists can be
 * printed in one visit. For each, PrintTopSellers reads the whole table into memory, sorts just
 * the part to be listed, and goes back to the table for the names of those items.
 */
#include "reports/top_sellers_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/table_scope.h"
#include "platform/cp437.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "screen/box.h"
#include "screen/date_utils.h"
#include "screen/menu_v.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/globals.h"
#include "shell/text.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 79;

// `volume` chooses the ranking figure only: units when true, money when false. Both figures are
// printed either way.
struct Ranking {
  int month = 0;  // 0: the year to date
  bool volume = true;
};

// What one item sold in the period: units, and money at the prices of the
// sales (the year to date) or at today's price (a month).
struct Sold {
  double units = 0;
  double money = 0;
  // Leads back to the item's record when its line is printed, and settles the order of equal
  // figures.
  uint32_t recno = 0;
};

// The month the user picks, 0 on Escape.
int PickMonth(shell::App& app) {
  std::string box = ui::MAKEBOX(app.kit, 8, 1, 19, 25, app.kit.v.C_POPCOL, 3);
  app.con.Say(9, 2, " SELECT A MONTH");
  const char* lines[] = {" Please indicate the",   " month for which you", " want to report the",
                         " top selling products.", " Select A Month Then", " Press ENTER Or",
                         " Press ESCAPE To Quit"};
  for (int i = 0; i < 7; ++i) app.con.Say(11 + i, 2, lines[i]);
  std::vector<std::string> months;
  for (int m = 1; m <= 12; ++m) months.push_back(ui::ADDSPACE(" " + ui::CMONTHN(m), 11));
  // The menu's choices count from 1, so the choice is the month number itself.
  int month = ui::MENU_V(app.kit, Cp437("┤ SELECT ├"), months);
  ui::UNBOX(app.kit, box);
  return month;
}

std::string Title(shell::App& app, const Ranking& r) {
  std::string kind = r.volume ? "VOLUME" : "GROSS";
  if (r.month == 0) {
    return "TOP 20% (YEAR-TO-DATE " + kind + ") FOR LOCATION " + app.g.XLOC + " AS OF " +
           ReportDate(app);
  }
  return "TOP 20% (" + kind + ") IN " + shell::Upper(ui::CMONTHN(r.month)) + " FOR LOCATION " +
         app.g.XLOC + " - PRINTED ON " + ReportDate(app);
}

Status PrintTopSellers(shell::App& app, const Ranking& r) {
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.check_printer = false})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);

  std::vector<Sold> sold;
  sold.reserve(inv->RecCount());
  double all = 0;
  TILLORA_RETURN_IF_ERROR(EachItem(*inv, [&] {
    Sold s{item.Num(Field::kYtdTotal), item.Num(Field::kYtdGross), inv->RecNo()};
    // A month has units but no money figure of its own here, so 3 units at a present price of 5.00
    // count as 15.00, even if they were sold at another price.
    if (r.month != 0) {
      s.units = item.Act(r.month);
      s.money = s.units * item.Num(Field::kUnitPrice);
    }
    // Sums the money of all items, not just those listed, so that the percentages are shares of
    // the whole inventory's sales.
    all += s.money;
    sold.push_back(s);
    return true;
  }));
  // From the highest figure down; of equal figures the item stored later first.
  size_t listed = (sold.size() + 4) / 5;
  // `listed` is a fifth rounded up: 10 items give 2, 11 give 3, and an empty table gives 0, which
  // sorts and prints nothing. Only that many leading entries end up in order; those behind them
  // must not be taken as ranked.
  std::partial_sort(sold.begin(), sold.begin() + listed, sold.end(),
                    [&](const Sold& a, const Sold& b) {
                      double ka = r.volume ? a.units : a.money;
                      double kb = r.volume ? b.units : b.money;
                      // Record numbers differ, so no two entries tie and the same data gives the
                      // same list. With 7 units each, record 12 comes before record 5.
                      return ka != kb ? ka > kb : a.recno > b.recno;
                    });

  report.Line();
  report.Line(Title(app, r));
  report.Line(Rule(kWidth));
  report.Line("PRODUCT                                     QTY SOLD      GROSS      % OF SALES");
  report.Line(Rule(kWidth));
  report.Line();
  double money = 0;
  double percent = 0;
  for (size_t i = 0; i < listed; ++i) {
    if (report.Cancelled()) return inv.Finish(report.Close());
    // Reading the table left it at another record; without this move the name and size would not
    // belong to the figures from `sold`.
    TILLORA_RETURN_IF_ERROR(inv->GoTo(sold[i].recno));
    // The share is one of money even when the list is ranked by units.
    double p = Percent(sold[i].money, all);
    report.Line(item.Text(Field::kProd) + "  " + item.Text(Field::kSize) + "  " +
                ui::NumberText(sold[i].units, 10) + "    " + ui::NumberText(sold[i].money, 10, 2) +
                "   " + ui::NumberText(p, 10, 2));
    money += sold[i].money;
    percent += p;
  }
  report.Line();
  report.Line(Rule(kWidth));
  report.Line("THESE PRODUCTS GROSSED - " + Money(money));
  report.Line("PERCENT OF TOTAL SALES - " + Money(percent));
  report.Line();
  return inv.Finish(report.Close());
}

Status RunTopSellers(shell::App& app) {
  app.con.Clear(4, 0, 20, 79);
  app.con.Say(3, 1, shell::BOXLINE2);
  // Checked once for the whole visit, which is why PrintTopSellers opens its report without a
  // check.
  if (!ui::PrinterReady(app.kit, app.printer)) return Status::OK();
  for (;;) {
    int period = ui::MENU_V(app.kit, Cp437("┤ TOP 20% FOR ├"),
                            {" Year-To-Date    ", " Select A Month  ", " Quit            "});
    if (period != 1 && period != 2) return Status::OK();
    // A new Ranking each round keeps a month chosen earlier out of a later year-to-date list.
    Ranking r;
    if (period == 2) {
      r.month = PickMonth(app);
      // Escape in the month menu goes back to the choice of period, while Escape at the next
      // question leaves the report altogether.
      if (r.month == 0) continue;
    }
    r.volume = ui::MSG_YN(app.kit, "  Do You Want To Report Top Volume Or Top Gross ?", " Volume ",
                          " Gross ");
    if (!r.volume && Escaped(app)) return Status::OK();
    TILLORA_RETURN_IF_ERROR(PrintTopSellers(app, r));
  }
}

}  // namespace

void TOP20(shell::App& app) {
  RunReport(app, "TOP20", [&] { return RunTopSellers(app); });
}

}  // namespace tillora::reports
