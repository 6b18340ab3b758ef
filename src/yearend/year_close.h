// Closing the sales year of the current location.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::yearend {

// YRCLOSE: for a user of access level 2 or 3 (a browse-only user is told so),
// the questions, then the closing. "Have You Backed Up All
// Inventory Files To Floppy Disks ?"; the two digits of the year to close
// (the box from row 12, column 20 to row 15, column 60, read at row 13,
// column 52, Enter needed; Escape, fewer than two digits or a leading blank
// end), whose century comes from the two-digit-year window; "yyyy - Is This
// Correct ?"; when the year's summary table exists, whether to overwrite
// it; whether to print the final sales report first; the classes' percent
// increases (P_INC, which brings the class table into line with the
// inventory); "Ready ! - Do You Want To Proceed ?". No or Escape at any of
// them ends with nothing changed but the class table.
// Then, under the wait boxes " Copying To Archive" and " Preparing New " +
// code + " File" with the progress box, the closing (YearClosing), which
// cannot be cancelled. A failure before the closing takes effect is shown,
// with nothing changed; one after it is finished at once, or else the
// program ends and the next start finishes it.
void YRCLOSE(shell::App& app);

}  // namespace tillora::yearend
