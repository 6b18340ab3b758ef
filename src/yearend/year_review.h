// Reviewing the summary table of a closed year.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::yearend {

// YREV: rows 4-21 are cleared; without a summary table (kClosedYearPattern)
// "Sorry - No Files Found To Review". Otherwise the box from row 8, column 1
// to row 16, column 25 says what to do, and the file chooser lists every
// location's summary tables, of any century, under the heading at row 7,
// column 31. Escape, or a name shorter than 8 characters, ends. Under the
// wait box " Indexing " + file name the table is indexed into "temp" after
// the sort order in use: by PROD for the name order, by PLU for the alpha
// code order, by the numeric value of PLU for the numeric code order. Then
// the grid (ReviewGrid) shows it. A table without the fields of a summary
// table is refused with a message.
void YREV(shell::App& app);

}  // namespace tillora::yearend
