// What the reports share besides the report frame: opening the inventory in a
// report's order, the texts of titles and totals, and showing a failure.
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

// The work area a report reads its items in, and the one for a second table.
inline constexpr int kItemArea = 1;
inline constexpr int kSecondArea = 2;

// The work index most reports build in the program's directory, overwritten
// on every run and left there.
inline constexpr std::string_view kReportIndex = "invrep";

// Runs the report routine `name` (declared for the help key): `print` does the
// work, and a failure it returns (a table that cannot be read, a print job the
// printer refused) is shown in a message.
void RunReport(shell::App& app, std::string_view name, const std::function<Status()>& print);

// Opens the current location's inventory in `area` ordered by the work index
// `index` built afresh on `key`, on the first record.
Status OpenByWorkIndex(shell::App& app, db::WorkArea& area, std::string_view index,
                       std::string_view key);
// Opens the current location's inventory in the user's sort order.
Status OpenInSortOrder(shell::App& app, db::WorkArea& area);

// Calls `visit` on each record from the first, in the area's order, until it
// returns false or the records end.
Status EachItem(db::WorkArea& area, const std::function<bool()>& visit);

// The key of the listings by class or in the current sort order: by class
// CLASS+PLU in the alpha-code order, else CLASS+PROD; otherwise VAL(PLU) in
// the numeric-code order, PLU in the alpha-code order, PROD+SIZE by name.
std::string ListingKey(const shell::App& app, bool by_class);

// Whether the last question or message was left with Escape.
bool Escaped(const shell::App& app);

// `n` hyphens: the rules under titles and between items.
std::string Rule(int n);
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
