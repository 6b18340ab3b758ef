// An item's sales history as the item screens let the user type it in: the
// monthly form (projection, this year and last year for each month; the
// "DISPSTATS" and "GETSTATS" of BSHOP), the choice between it and the weekly
// form behind F8, the year-to-date recomputation RECALC and the monthly-sum
// warning CHECKTOTAL.
#pragma once

#include <string_view>

#include "data/engine/work_area.h"
#include "inventory/item_copy.h"
#include "screen/console/entry_form.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// "DISPSTATS": the monthly form in a box from row 3, column 21 to row 22,
// column 59, in the pop-up colours: month names, headings with this year and
// the year before, and (unless a new item is being entered, `adding`) the
// sums of the current record's twelve projections, this year's and last
// year's months on the totals row. The box is not closed: the caller gives
// the screen back.
void DrawMonthlyForm(shell::App& app, const db::WorkArea& inv, bool adding);

// "GETSTATS", read: the copy's 36 month values (projections, this year, last
// year, each in month order) read with F10 ending the form, each value stored
// in the copy as its field is left, so that what was typed before Escape is
// kept.
con::ReadResult ReadMonthlyForm(shell::App& app, ItemCopy& copy);

// What F8 did.
enum class HistoryKind { kNone, kWeekly, kMonthly };

// F8 of new-item entry, the edit screen and the grid on the current record
// of `inv`, whose working copy `copy` is: `question` (" Weekly " / " Monthly
// "), then the weekly form (WEEKDATES), or, with the screen saved, the monthly
// form, after which the copy is written into the record ("REPLACE") and
// RECALC runs, and the screen is given back. When the monthly form is left
// with Escape before anything was typed, nothing is written. Row 0 is then
// cleared from column 50. `on_form` says that the item form is on the screen
// (RECALC shows the figures there); `adding`, that a new item is entered.
HistoryKind SalesHistory(shell::App& app, db::WorkArea& inv, ItemCopy& copy,
                         std::string_view question, bool adding, bool on_form);

// Recomputes YTDTOTAL and YTDGROSS of the current record from its four price
// slots and writes them; shows them on the item form when `on_form`; then
// CHECKTOTAL. A gross too large for its field is said, and nothing written.
void RECALC(shell::App& app, db::WorkArea& inv, bool on_form);

// When this year's twelve monthly sales of the current record do not add up
// to its YTDTOTAL: a beep and a message with both figures. Nothing is changed.
void CHECKTOTAL(shell::App& app, const db::WorkArea& inv);

}  // namespace tillora::inventory
