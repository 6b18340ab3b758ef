/*
 * Holds the small steps the reports have in common: running a print routine and showing its
 * failure, walking a table, choosing an index key, and forming rules, dates, totals and
 * percentages. Nothing is kept between calls except the constant row of hyphens.
 */
#include "reports/report_common.h"

#include "data/location_files.h"
#include "rules/quotient.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/print_number.h"
#include "shell/app.h"
#include "shell/failure_box.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::reports {

void RunReport(shell::App& app, std::string_view name, const std::function<Status()>& print) {
  // The scope lasts until the function returns, so the failure message is also shown under this
  // routine's name.
  con::Console::RoutineScope scope(app.con, std::string(name));
  Status s = print();
  if (!s.ok()) shell::ShowFailure(app, s, "The Report Was Not Completed");
}

// Skip moves on from wherever the pointer stands, so visit must leave it in place. Stopping early
// counts as success and leaves the pointer on that record.
Status EachItem(db::WorkArea& area, const std::function<bool()>& visit) {
  TILLORA_RETURN_IF_ERROR(area.GoTop());
  while (!area.Eof()) {
    if (!visit()) return Status::OK();
    TILLORA_RETURN_IF_ERROR(area.Skip());
  }
  return Status::OK();
}

std::string_view SortOrderKey(const shell::App& app) {
  switch (shell::CurrentSortOrder(app)) {
    case shell::SortOrder::kCode:
      return data::kCodeKey;
    case shell::SortOrder::kAlpha:
      return data::kAlphaKey;
    case shell::SortOrder::kName:
      break;
  }
  return data::kNameKey;
}

std::string ListingKey(const shell::App& app, bool by_class) {
  shell::SortOrder order = shell::CurrentSortOrder(app);
  if (by_class) return order == shell::SortOrder::kAlpha ? "CLASS+PLU" : "CLASS+PROD";
  return order == shell::SortOrder::kName ? "PROD+SIZE" : std::string(SortOrderKey(app));
}

bool Escaped(const shell::App& app) {
  return app.con.LastKey() == con::keys::kEscape;
}

// Static, because the returned view points into it. A larger n gives all 160 hyphens.
std::string_view Rule(int n) {
  static const std::string kHyphens(160, '-');
  return std::string_view(kHyphens).substr(0, static_cast<size_t>(n));
}

std::string UpperDate(Date d) {
  return shell::Upper(ui::FORMDATE(d));
}

std::string ReportDate(shell::App& app) {
  return UpperDate(app.clock.Today());
}

std::string Money(double n) {
  return ui::TrimmedNumber(n, 2);
}

std::string Count(double n) {
  return ui::TrimmedNumber(n, 0);
}

// For example, 30 of 120 gives 0.25 * 100 = 25.
double Percent(double part, double whole) {
  return rules::Quotient(part, whole) * 100;
}

}  // namespace tillora::reports
