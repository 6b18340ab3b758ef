#include "pos/money.h"

#include <cmath>

#include "data/engine/value.h"
#include "screen/print_number.h"

namespace tillora::pos {

Cents CentsOf(double amount) {
  return std::llround(db::RoundHalfAway(amount, 2) * 100);
}

MilliPercent MilliPercentOf(double rate) {
  return std::llround(db::RoundHalfAway(rate, 3) * 1000);
}

Cents PercentOf(Cents base, MilliPercent rate) {
  // base x rate is in hundred-thousandths of a cent.
  constexpr int64_t kScale = 100 * 1000;
  const int64_t product = base * rate;
  const int64_t half = product < 0 ? -kScale / 2 : kScale / 2;
  return (product + half) / kScale;
}

double AsNumber(Cents amount) {
  return static_cast<double>(amount) / 100;
}

Cents ParseCents(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  size_t end = text.find_last_not_of(' ');
  if (i == std::string_view::npos) return 0;
  text = text.substr(i, end - i + 1);
  // No amount of a sale has as many digits; more could overflow.
  constexpr size_t kMostCharacters = 16;
  if (text.size() > kMostCharacters) return 0;
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  Cents whole = 0, cents = 0;
  int decimals = -1;  // digits after the point; -1 before it
  bool digits = false;
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9' && decimals < 2) {
      digits = true;
      if (decimals < 0) {
        whole = whole * 10 + (c - '0');
      } else {
        cents = cents * 10 + (c - '0');
        ++decimals;
      }
    } else {
      return 0;
    }
  }
  if (!digits) return 0;
  if (decimals == 1) cents *= 10;
  Cents amount = whole * 100 + cents;
  return negative ? -amount : amount;
}

std::string MoneyText(Cents amount, int width) {
  // Below 10^13 cents the nearest double of the amount rounds back to it.
  return ui::NumberText(AsNumber(amount), width, 2);
}

std::string MoneyTrimmed(Cents amount) {
  return ui::TrimmedNumber(AsNumber(amount), 2);
}

}  // namespace tillora::pos
