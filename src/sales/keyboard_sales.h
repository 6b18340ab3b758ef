// Keyboard sales entry: a day's or a week's sales typed in item by item.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::sales {

// KBDREAD: asks whether to print an audit trail (and for a ready printer),
// confirms the date the sales are booked under, then reads item codes (F3
// looks one up), each item's price and quantity, and books each sale
// (rules::BookSale), printing the audit line and warning when on hand falls
// below zero. Escape or an empty code ends the entry; the audit trail then
// gets the gross and the page is ejected. A sale too large for the item's
// figures is refused with a message and books nothing.
void KBDREAD(shell::App& app);

}  // namespace tillora::sales
