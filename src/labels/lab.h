// Price tags and bin labels for the marked items: the start of the labels
// dialog and its dot-matrix branch.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::labels {

// LAB: the reminder that only marked items are printed, the kind of printer,
// then the laser dialog (LASERLABEL) or the dot-matrix dialog: price tags or
// bin labels, the number of copies, the printer check and the label position
// tests, and the printing.
void LAB(shell::App& app);

}  // namespace tillora::labels
