// What the reports share besides the report frame and the order they list
// their items in (work_order.h): the keys of those orders, the texts of
// titles and totals, and showing a failure. A report reads the current
// location's inventory in work area kItemArea.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/engine/work_area.h"
#include "platform/date.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::reports {

inline constexpr int kItemArea = 1;

// Runs the report routine `name` (declared for the help key): `print` does the
// work, and a failure it returns (a table that cannot be read, a print job the
// printer refused) is shown in a message.
void RunReport(shell::App& app, std::string_view name, const std::function<Status()>& print);

// Calls `visit` on each record from the first, in the area's order, until it
// returns false or the records end.
Status EachItem(db::WorkArea& area, const std::function<bool()>& visit);

// The key of the user's sort order (product name, alpha code or numeric
// code), as the location's index in that order has it.
std::string_view SortOrderKey(const shell::App& app);

// The key of the listings by class or in the current sort order: by class
// CLASS+PLU in the alpha-code order, else CLASS+PROD; otherwise VAL(PLU) in
// the numeric-code order, PLU in the alpha-code order, PROD+SIZE by name.
std::string ListingKey(const shell::App& app, bool by_class);

// Whether the last question or message was left with Escape.
bool Escaped(const shell::App& app);

// `n` hyphens (at most 160): the rules under titles and between items.
std::string_view Rule(int n);
// A date as titles and item records print it: "DECEMBER 20, 2026" (""
// for the blank date); and today's.
std::string UpperDate(Date d);
std::string ReportDate(shell::App& app);
// Totals without leading blanks: money with two decimals, counts without.
std::string Money(double n);
std::string Count(double n);
// The percentage `part` is of `whole`; 0 when the whole is 0.
double Percent(double part, double whole);

}  // namespace tillora::reports
