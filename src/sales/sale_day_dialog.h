// The date sales are booked under, as keyboard sales and the point of sale
// ask for it.
#pragma once

#include <optional>
#include <string_view>

#include "rules/book_sale.h"

namespace tillora::shell {
class App;
}

namespace tillora::sales {

struct ConfirmedDay {
  rules::SaleDay day;
  bool moved = false;  // the date typed lay before the first sales week
};

// PLDATE, offered as today, confirmed in a one-field dialog with `prompt` (a
// full field needs Enter to be left). A date before the first sales week of
// this year becomes that week's Monday, and the user is told: "Cannot Post
// Sales Before", " ", the Monday's long form, " ", "Your Entries Will Be
// Made", "Under That Date.". nullopt when Escape ended the dialog or that
// message.
std::optional<ConfirmedDay> ConfirmSaleDay(shell::App& app, std::string_view prompt);

}  // namespace tillora::sales
