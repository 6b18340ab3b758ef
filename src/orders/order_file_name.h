// The name of an order file: who it is for and when, and the location's code
// as its extension, so that one location's orders are the files "*." + code.
#pragma once

#include <string>
#include <string_view>

#include "platform/date.h"

namespace tillora::orders {

// ORDERFL for an order made on `today`. `supplier` is the chosen supplier
// (XSPL; blank for all suppliers), `month` the month of a monthly-sales order
// (OM, 1-12) or 0 for the other methods.
//   All suppliers: "ALL-" + the first three letters of the month's name
//   ("ALL-Jan"), or "ALL-" + today's month and day as four digits ("ALL-0517").
//   One supplier: the first four characters of the supplier, upper-cased,
//   then "-" and the month's three letters upper-cased ("ACME-JAN"), or the
//   month and day ("ACME0517"); of that every character other than a letter
//   A-Z, a digit or "-" is dropped ("A&B Tools" on 17 May: "AB0517").
// Then "." + `location`. Only letters, digits and "-" come from the supplier,
// so its name can never lead the file out of the data folder.
std::string OrderFileName(std::string_view supplier, int month, Date today,
                          std::string_view location);

}  // namespace tillora::orders
