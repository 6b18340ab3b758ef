// The export of the current location's items to a text file (Utility
// " Export    ", behind the empty-inventory guard).
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// Asks for the file name (INVENTRY.DTA by default; an existing file is
// replaced only after a yes), weekly or monthly figures, and the layout:
// comma-separated with a first line of column names, comma-delimited, or fixed
// width. The items are written in the user's sort order. Printing to a text
// file ends once the figures are chosen. A cancel at any question leaves an
// existing file as it was.
void EXPORT(shell::App& app);

}  // namespace tillora::utilities
