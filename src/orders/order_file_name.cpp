/*
 * Joins a supplier part, a month or day part and the location into a file name. The supplier part
 * is filtered character by character; the location is added as it is.
 */
#include "orders/order_file_name.h"

#include "data/engine/record_format.h"
#include "screen/date_utils.h"
#include "screen/text_utils.h"

namespace tillora::orders {
namespace {

bool Kept(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Month and day as four digits, month first.
std::string MonthDay(Date today) {
  std::string digits = today.ToDtos();
  // The text is year, month, day, so the four characters after the year are wanted.
  return digits.substr(4, 4);
}

}  // namespace

std::string OrderFileName(std::string_view supplier, int month, Date today,
                          std::string_view location) {
  const std::string month_name = ui::CMONTHN(month).substr(0, 3);
  std::string name;
  if (ui::ALLTRIM(supplier).empty()) {
    name = "ALL-" + (month != 0 ? month_name : MonthDay(today));
  } else {
    std::string wanted = db::UpperAscii(ui::ADDSPACE(supplier, 4) +
                                        (month != 0 ? "-" + month_name : MonthDay(today)));
    // Filtering after the padding removes the added spaces again: "AB" for January becomes "AB
    // -JAN" and then "AB-JAN".
    for (char c : wanted) {
      if (Kept(c)) name += c;
    }
  }
  return name + "." + std::string(location);
}

}  // namespace tillora::orders
