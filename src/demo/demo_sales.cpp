#include "demo/demo_sales.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "data/ascii_case.h"
#include "data/put_fields.h"
#include "rules/book_sale.h"
#include "rules/sales_week.h"
#include "rules/stock_movements.h"

namespace tillora::demo {
namespace {

double Cents(double amount) {
  return std::round(amount * 100) / 100;
}

// The writes of several bookings of one record not yet made: each field once,
// with its latest value. A plan books each week once, so a week's field is
// never read again by a later booking: week fields are kept apart from the
// figures the bookings read (`figures()`), which stay few.
class PendingWrites {
 public:
  const std::vector<data::FieldWrite>& figures() const { return figures_; }
  void Add(const std::vector<data::FieldWrite>& fields) {
    for (const data::FieldWrite& w : fields) {
      const std::string name = data::UpperAscii(w.name);
      std::vector<data::FieldWrite>& list = name.starts_with("WK") ? weeks_ : figures_;
      auto same = std::find_if(list.begin(), list.end(),
                               [&](const data::FieldWrite& p) { return p.name == name; });
      if (same == list.end()) {
        list.push_back({name, w.value});
      } else {
        same->value = w.value;
      }
    }
  }
  // The pending value of figure `field` (upper case), nullptr when it has
  // none.
  const db::Value* Find(std::string_view field) const {
    for (const data::FieldWrite& w : figures_) {
      if (w.name == field) return &w.value;
    }
    return nullptr;
  }
  // ONHAND as it will be.
  double OnHand(const db::WorkArea& inv) const {
    const db::Value* pending = Find("ONHAND");
    return pending ? pending->number() : inv.Get("ONHAND").number();
  }
  Status WriteInto(db::WorkArea& inv) {
    TILLORA_RETURN_IF_ERROR(data::PutFields(inv, figures_));
    TILLORA_RETURN_IF_ERROR(data::PutFields(inv, weeks_));
    figures_.clear();
    weeks_.clear();
    return Status::OK();
  }

 private:
  std::vector<data::FieldWrite> figures_;
  std::vector<data::FieldWrite> weeks_;
};

rules::ShipmentEntry Shipment(const DemoItem& item, int quantity, bool mark) {
  rules::ShipmentEntry entry;
  entry.wholesale_cost = item.cost;
  entry.adjusted_cost = item.cost;
  entry.quantity = quantity;
  entry.mark = mark;
  return entry;
}

}  // namespace

SalesPlan PlanYear(const DemoItem& item, const YearOfSales& year, DemoRandom& random) {
  const DemoClass& cls = DemoClasses()[item.class_index];
  const Date first_week = rules::FirstSalesWeek(year.year);
  const Date new_year = Date::FromYmd(year.year, 1, 1);
  const double regular = Cents(item.price * year.price_factor);
  // A price rise in spring: the weeks before it sold at the old price.
  const int rise_week = random.Chance(0.3) ? random.Between(8, 20) : 0;
  const double before_rise = Cents(regular * 0.95);
  // Two weeks of promotion at 15 % off, in spring or in autumn or both.
  const int spring_promotion = random.Chance(0.2) ? random.Between(6, 20) : 0;
  const int autumn_promotion = random.Chance(0.2) ? random.Between(34, 46) : 0;
  auto promoted = [&](int week) {
    for (int first : {spring_promotion, autumn_promotion}) {
      if (first != 0 && (week == first || week == first + 1)) return true;
    }
    return false;
  };
  SalesPlan plan;
  for (int week = 1; week <= 53; ++week) {
    const Date monday = first_week + 7 * (week - 1);
    if (monday > year.last_day) break;
    const Date day = std::max(monday, new_year);
    if (day > year.last_day) break;  // the year has not begun yet
    const double days = std::min(7, year.last_day - monday + 1) / 7.0;
    const double mean = item.weekly * year.scale * cls.season[day.month() - 1] * days;
    const int quantity = random.Count(mean);
    if (quantity == 0) continue;
    double price = week < rise_week ? before_rise : regular;
    if (promoted(week)) price = Cents(price * 0.85);
    plan.push_back({day, quantity, price});
  }
  return plan;
}

Status BookPlan(db::WorkArea& inv, const DemoItem& item, const SalesPlan& plan, Date first_week,
                Date last_delivery) {
  PendingWrites pending;
  for (const WeekSale& sale : plan) {
    const double short_by = item.reorder_point + sale.quantity - pending.OnHand(inv);
    if (short_by > 0 && sale.day < last_delivery) {
      // Of the figures the shipment reads (ONHAND, ONORDER, UNITCOST,
      // ADJCOST), sales change only ONHAND: written first, the record shows
      // them all as they stand, and the shipment's writes join the others.
      if (const db::Value* onhand = pending.Find("ONHAND")) {
        TILLORA_RETURN_IF_ERROR(inv.Put("ONHAND", *onhand));
      }
      const int orders = static_cast<int>(std::ceil(short_by / item.reorder_quantity));
      pending.Add(rules::ReceiveShipment(inv, Shipment(item, orders * item.reorder_quantity, false),
                                         sale.day));
    }
    Result<rules::SaleWrites> writes =
        rules::SaleWritesFor(inv, {sale.quantity, sale.price},
                             rules::SaleDayOf(sale.day, first_week), pending.figures());
    if (!writes.ok()) return writes.status();
    if (!writes->booked.booked()) {
      return Status::InvalidArgument("item " + item.code + ": " + writes->booked.too_large +
                                     " would not hold its sales");
    }
    pending.Add(writes->fields);
  }
  return pending.WriteInto(inv);
}

Status OrderWhenLow(db::WorkArea& inv, const DemoItem& item, Date day) {
  if (inv.Get("ONHAND").number() >= item.reorder_point) return Status::OK();
  return data::PutFields(inv, rules::PlaceOnOrder(inv, item.reorder_quantity, day));
}

Status ReceiveMarked(db::WorkArea& inv, const DemoItem& item, Date day) {
  return data::PutFields(
      inv, rules::ReceiveShipment(inv, Shipment(item, item.reorder_quantity, true), day));
}

}  // namespace tillora::demo
