/*
 * Words dates for sales texts by passing them through the ui date helpers, upper-casing the long
 * form.
 */
#include "sales/sale_dates.h"

#include "screen/date_utils.h"
#include "shell/text.h"

namespace tillora::sales {

std::string WeekOfText(Date d) {
  Date monday = ui::BOW(d);
  return ui::CMONTHN(monday.month()) + " " + std::to_string(monday.day());
}

std::string UpperLongDate(Date d) {
  return shell::Upper(ui::FORMDATE(d));
}

}  // namespace tillora::sales
