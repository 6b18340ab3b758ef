#include "yearend/year_rollover.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "data/put_fields.h"
#include "inventory/inventory_fields.h"
#include "screen/text_utils.h"

namespace tillora::yearend {
namespace {

using data::FieldWrite;

FieldWrite Write(const std::string& field, double n) {
  return {field, inventory::InventoryNumber(field, n)};
}

// Every figure of the year that starts again at 0.
void ClearYear(std::vector<FieldWrite>* writes) {
  for (int n = 1; n <= data::kInvWeeks; ++n) writes->push_back(Write(data::InvWeekField(n), 0));
  for (int slot = 1; slot <= 4; ++slot) {
    writes->push_back(Write("YTD" + std::to_string(slot), 0));
    writes->push_back(Write("PRICE" + std::to_string(slot), 0));
  }
  writes->push_back(Write("YTDTOTAL", 0));
  writes->push_back(Write("YTDGROSS", 0));
  for (int m = 1; m <= 12; ++m) writes->push_back(Write(data::InvMonthField(m), 0));
}

}  // namespace

double Projection(double month, int growth_percent) {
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
  next.bkorder = std::trunc((sold.week52 + sold.week53) / 2);
  return next;
}

double AveragePrice(double gross, double total) {
  return total > 0 ? db::RoundHalfAway(gross / total, 2) : 0;
}

Status CloseItemYear(db::WorkArea& inv, int growth_percent) {
  SoldThisYear sold;
  for (int m = 1; m <= 12; ++m) sold.months[m - 1] = inv.Get(data::InvMonthPos(m)).number();
  sold.week52 = inv.Get(data::InvWeekPos(52)).number();
  sold.week53 = inv.Get(data::InvWeekPos(53)).number();
  const NextYear next = RollOver(sold, growth_percent);

  std::vector<FieldWrite> writes;
  for (int m = 1; m <= 12; ++m) {
    const std::string& field = data::InvProjectedField(m);
    const double projected = next.projected[m - 1];
    if (!inventory::FitsInventoryField(field, projected)) {
      return Status::InvalidArgument(
          "item " + ui::ALLTRIM(inv.Get("PLU").text()) + ": the projected sales of " +
          std::to_string(static_cast<long long>(projected)) + " are too large for " + field);
    }
    writes.push_back(Write(field, projected));
    writes.push_back(Write(data::InvLastYearField(m), next.last_year[m - 1]));
  }
  writes.push_back(Write("BKORDER", next.bkorder));
  ClearYear(&writes);
  return data::PutFields(inv, writes);
}

}  // namespace tillora::yearend
