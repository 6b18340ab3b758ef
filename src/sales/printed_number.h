// Numbers in audit trails and summaries. A printed column is widened rather
// than filled with asterisks when a number needs more room than it has.
#pragma once

#include <string>

namespace tillora::sales {

// n right-aligned in `width` columns with `decimals` places (xBase STR),
// wider when it does not fit.
std::string Column(double n, int width, int decimals);

// n with `decimals` places and no leading blanks ("18.75", "-3").
std::string Trimmed(double n, int decimals);

}  // namespace tillora::sales
