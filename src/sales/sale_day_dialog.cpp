/*
 * Asks for a sale date and turns it into the day to book under, with a warning when the two
 * differ. Escape at either step yields no day, so the caller has to test the result before
 * booking.
 */
#include "sales/sale_day_dialog.h"

#include <string>

#include "data/engine/value.h"
#include "rules/sales_week.h"
#include "screen/console/key.h"
#include "screen/date_utils.h"
#include "screen/message.h"
#include "screen/one_read.h"
#include "shell/app.h"

namespace tillora::sales {

std::optional<ConfirmedDay> ConfirmSaleDay(shell::App& app, std::string_view prompt) {
  const Date today = app.clock.Today();
  db::Value pldate = db::Value::FromDate(today);
  bool& confirm = app.con.settings().confirm;
  // The setting belongs to the console, not to this dialog, so it is put back before the key is
  // even looked at.
  const bool before = confirm;
  confirm = true;
  int key = ui::ONE_READ(app.kit, {{std::string(prompt), "PLDATE", &pldate, ""}});
  confirm = before;
  if (key == con::keys::kEscape) return std::nullopt;
  // The limit follows today's year, not the year of the date typed.
  const Date first_week = rules::FirstSalesWeek(today.year());
  ConfirmedDay confirmed{rules::SaleDayOf(pldate.date(), first_week), false};
  confirmed.moved = confirmed.day.date != pldate.date();
  if (confirmed.moved) {
    ui::MSG(app.kit, {"Cannot Post Sales Before", " ", ui::FORMDATE(first_week), " ",
                      "Your Entries Will Be Made", "Under That Date."});
    if (app.con.LastKey() == con::keys::kEscape) return std::nullopt;
  }
  return confirmed;
}

}  // namespace tillora::sales
