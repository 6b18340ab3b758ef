// Point-of-sale mode: sales rung up one customer at a time on the sale form,
// printed as invoices or sales slips, booked into the inventory, and the
// day's totals kept.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// POS: the mode's menu (Point Of Sale, Setup P.O.S., Quit) until the user
// quits it; the day's exit totals are printed on leaving when they are due.
// Point Of Sale confirms the date the sales are booked under, then rings up
// sales on the sale form until F10.
void POS(shell::App& app);

// Adds POS to the routine table.
void AddPosRoutines(shell::App& app);

}  // namespace tillora::pos
