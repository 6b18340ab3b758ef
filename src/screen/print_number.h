// Numbers as printouts show them: right-aligned in a column of a given width
// with a given number of decimals, as xBase STR() writes them (rounded half
// away from zero, no "-0.00"), except that a number too wide for its column is
// printed with all its digits, the column widening, where STR() would give
// asterisks: a printout never drops digits.
#pragma once

#include <string>

namespace tillora::ui {

// `n` in `width` columns with `decimals` decimals ("  12.50" for 12.5, 7, 2);
// wider than `width` only when the number needs more columns.
std::string NumberText(double n, int width, int decimals = 0);

// NumberText appended to `line`, for lines of many numbers.
void AppendNumber(std::string& line, double n, int width, int decimals = 0);

// `n` with `decimals` decimals and no leading blanks ("12.50"): what a
// printout shows for a number "trimmed", whatever the width it was written in.
std::string TrimmedNumber(double n, int decimals = 0);

}  // namespace tillora::ui
