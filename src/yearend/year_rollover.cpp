/*
 * Turns one inventory record's finished year into the opening figures of the next. CloseItemYear
 * reads the months and the last two weeks, lets RollOver work out the new figures, checks the
 * projections against their fields and then writes. The order matters: the old figures are read
 * before they are zeroed, and the checks come before the first write.
 */
#include "yearend/year_rollover.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "screen/text_utils.h"

namespace tillora::yearend {
namespace {

const db::FieldDef& InvField(int pos) {
  static const db::Layout& inv = *data::LayoutFor("INV");
  // Positions count from 1, the layout from 0. The position is not checked here, so the 0 that
  // InvPos gives for an unknown name must not be passed in.
  return inv[pos - 1];
}

int InvPos(std::string_view name) {
  for (int pos = 1; pos <= data::kInvFieldCount; ++pos) {
    if (InvField(pos).name == name) return pos;
  }
  return 0;
}

db::Value Number(int pos, double n) {
  const db::FieldDef& field = InvField(pos);
  return db::Value::Number(n, field.width, field.decimals);
}

bool Fits(int pos, double n) {
  const db::FieldDef& field = InvField(pos);
  // FormatNumber's text holds a '*' when the number does not fit the field's width.
  return db::FormatNumber(n, field.width, field.decimals).find('*') == std::string::npos;
}

// Every figure of the year that starts again at 0.
const std::vector<int>& YearFields() {
  static const std::vector<int> fields = [] {
    std::vector<int> f;
    for (int n = 1; n <= data::kInvWeeks; ++n) f.push_back(data::InvWeekPos(n));
    for (int slot = 1; slot <= 4; ++slot) {
      f.push_back(InvPos("YTD" + std::to_string(slot)));
      f.push_back(InvPos("PRICE" + std::to_string(slot)));
    }
    f.push_back(InvPos("YTDTOTAL"));
    f.push_back(InvPos("YTDGROSS"));
    for (int m = 1; m <= 12; ++m) f.push_back(data::InvMonthPos(m));
    return f;
  }();
  return fields;
}

}  // namespace

double Projection(double month, int growth_percent) {
  // 25 at 10 % is 25 x 110 = 2750, so whole is 27 and rest 50, which gives 28; for -25 the rest is
  // -50 and the result -28. A month with decimals is rounded to a whole number first.
  const long long scaled = std::llround(month) * (100LL + growth_percent);
  long long whole = scaled / 100;
  const long long rest = scaled % 100;
  if (rest >= 50) ++whole;
  if (rest <= -50) --whole;
  return static_cast<double>(whole);
}

NextYear RollOver(const SoldThisYear& sold, int growth_percent) {
  NextYear next;
  for (size_t m = 0; m < sold.months.size(); ++m) {
    next.projected[m] = Projection(sold.months[m], growth_percent);
    next.last_year[m] = sold.months[m];
  }
  // Weeks of 3 and 4 average 3.5 and give 3.
  next.bkorder = std::trunc((sold.week52 + sold.week53) / 2);
  return next;
}

double AveragePrice(double gross, double total) {
  return total > 0 ? db::RoundHalfAway(gross / total, 2) : 0;
}

Status CloseItemYear(data::RecordEdit& item, int growth_percent) {
  SoldThisYear sold;
  for (int m = 1; m <= 12; ++m) sold.months[m - 1] = item.Get(data::InvMonthPos(m)).number();
  sold.week52 = item.Get(data::InvWeekPos(52)).number();
  sold.week53 = item.Get(data::InvWeekPos(53)).number();
  const NextYear next = RollOver(sold, growth_percent);
  // A projection that does not fit returns here, before the first Put, so the record stays as it
  // was.
  for (int m = 1; m <= 12; ++m) {
    if (!Fits(data::InvProjectedPos(m), next.projected[m - 1])) {
      return Status::InvalidArgument("item " + ui::ALLTRIM(item.Get("PLU").text()) +
                                     ": the projected sales of " +
                                     std::to_string(static_cast<long long>(next.projected[m - 1])) +
                                     " are too large for " + data::InvProjectedField(m));
    }
  }
  for (int m = 1; m <= 12; ++m) {
    const int projected = data::InvProjectedPos(m), last = data::InvLastYearPos(m);
    TILLORA_RETURN_IF_ERROR(item.Put(projected, Number(projected, next.projected[m - 1])));
    TILLORA_RETURN_IF_ERROR(item.Put(last, Number(last, next.last_year[m - 1])));
  }
  static const int bkorder = InvPos("BKORDER");
  TILLORA_RETURN_IF_ERROR(item.Put(bkorder, Number(bkorder, next.bkorder)));
  for (int pos : YearFields()) TILLORA_RETURN_IF_ERROR(item.Put(pos, Number(pos, 0)));
  return Status::OK();
}

}  // namespace tillora::yearend
