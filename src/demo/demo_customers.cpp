/*
 * Fills the client table with a fixed list of customers and gives them purchase histories made
 * from the shop's planned sales. MakeCustomers first regroups the plans by booking day, so that
 * HistoryOf can pick a day and find what sold under it. The visits are drawn at random, sorted by
 * date and stored as text in the customer's NOTES memo. Plans and items must run parallel, as one
 * index reaches into both.
 */
#include "demo/demo_customers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "data/mkdbf.h"
#include "data/put_fields.h"
#include "data/table_scope.h"
#include "pos/client_record.h"
#include "pos/sale_line.h"

namespace tillora::demo {
namespace {

// The values follow the field order of pos::ClientValues. The number of entries has to agree with
// kDemoCustomers, which the shop reports as its customer count without looking at this list.
const std::vector<pos::ClientValues>& Customers() {
  static const std::vector<pos::ClientValues> kCustomers = {
      {"Margaret", "Okafor", "", "14 Linden Avenue", "Port Ellis", "ON", "K7P 2L9", "CANADA",
       "(555)014-2280", "Prefers a phone call"},
      {"Daniel", "Whitcombe", "Whitcombe Renovations", "3 Quarry Lane", "Port Ellis", "ON",
       "K7P 1B4", "CANADA", "(555)014-7731", "Trade account"},
      {"Priya", "Raman", "", "88 Harbour Road", "Port Ellis", "ON", "K7P 3C1", "CANADA",
       "(555)014-5092", ""},
      {"Tomas", "Lindqvist", "", "201 Birchwood Drive", "Elm Falls", "ON", "K7R 4H8", "CANADA",
       "(555)016-3318", "Garden club member"},
      {"Aisha", "Bello", "Bello Property Care", "9 Mill Street", "Port Ellis", "ON", "K7P 2M6",
       "CANADA", "(555)014-8840", "Trade account"},
      {"George", "Hartley", "", "47 Orchard Crescent", "Elm Falls", "ON", "K7R 1J2", "CANADA",
       "(555)016-2207", ""},
      {"Helen", "Marchetti", "", "5 Seaview Terrace", "Port Ellis", "ON", "K7P 4A3", "CANADA",
       "(555)014-6615", "Delivery on Saturdays"},
      {"Samuel", "Achterberg", "Achterberg Plumbing", "120 Foundry Road", "Elm Falls", "ON",
       "K7R 3T5", "CANADA", "(555)016-9054", "Trade account"},
      {"Lucy", "Fairweather", "", "32 Chestnut Row", "Port Ellis", "ON", "K7P 1K7", "CANADA",
       "(555)014-3376", ""},
      {"Owen", "Pritchard", "", "76 Ridge Road", "Elm Falls", "ON", "K7R 2P9", "CANADA",
       "(555)016-4481", "Keys cut on account"},
      {"Mei", "Tanaka", "Tanaka Painting", "18 Wharf Street", "Port Ellis", "ON", "K7P 3E8",
       "CANADA", "(555)014-9923", "Trade account"},
      {"Patrick", "Okafor", "", "14 Linden Avenue", "Port Ellis", "ON", "K7P 2L9", "CANADA",
       "(555)014-2280", ""},
  };
  return kCustomers;
}

// Where an item was sold: the item and its week in the plan.
struct SoldAt {
  size_t item;
  // A position in the item's plan, not a week number: weeks without sales are left out of a plan.
  size_t week;
};

// The history of one customer.
std::string HistoryOf(const std::vector<DemoItem>& items, const std::vector<SalesPlan>& plans,
                      const std::map<int32_t, std::vector<SoldAt>>& by_day, Date last_day,
                      DemoRandom& random) {
  std::vector<std::pair<Date, pos::SaleLines>> visits;
  const int count = random.Between(3, 6);
  for (int v = 0; v < count; ++v) {
    // Booking days are equally likely, however many items sold on them. `by_day` must not be
    // empty, which the caller sees to.
    auto week = by_day.begin();
    std::advance(week, random.Below(static_cast<int>(by_day.size())));
    const std::vector<SoldAt>& sold = week->second;
    const Date booked = Date::FromDayNumber(week->first);
    // Up to five days after the booking day but not past `last_day`: booked on the 10th with a
    // last day of the 12th, the visit falls on the 10th, 11th or 12th.
    const Date day = std::min(last_day, booked + random.Below(6));
    pos::SaleLines lines;
    std::vector<size_t> taken;
    const int wanted = random.Between(1, 4);
    for (int l = 0; l < wanted; ++l) {
      const SoldAt& at = sold[random.Below(static_cast<int>(sold.size()))];
      // A repeated item is dropped, not drawn again, so a visit may have fewer lines than wanted.
      // The first draw cannot repeat, so there is at least one.
      if (std::find(taken.begin(), taken.end(), at.item) != taken.end()) continue;
      taken.push_back(at.item);
      const DemoItem& item = items[at.item];
      const WeekSale& sale = plans[at.item][at.week];
      pos::SaleLine line;
      line.code = item.code;
      line.name = item.name;
      line.size = item.size;
      // A visit takes no more than the week sold: with 2 sold, a draw of 3 becomes 2.
      line.quantity = std::min(sale.quantity, random.Between(1, 3));
      line.price = std::llround(sale.price * 100);
      line.taxable = item.taxable;
      lines.push_back(pos::FormatSaleLine(line));
    }
    visits.emplace_back(day, lines);
  }
  std::sort(visits.begin(), visits.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string history;
  for (const auto& [day, lines] : visits) {
    // Entries are added one by one to the history so far, hence the sort by date before this loop.
    history = pos::AddToHistory(history, pos::HistoryEntry(day, lines));
  }
  return history;
}

}  // namespace

Status MakeCustomers(db::Workspace& ws, const std::vector<DemoItem>& items,
                     const std::vector<SalesPlan>& plans, Date last_day, DemoRandom& random) {
  std::map<int32_t, std::vector<SoldAt>> by_day;
  for (size_t i = 0; i < plans.size(); ++i) {
    for (size_t w = 0; w < plans[i].size(); ++w) {
      by_day[plans[i][w].day.day_number()].push_back({i, w});
    }
  }
  TILLORA_RETURN_IF_ERROR(data::MKDBF(ws, "CLIENT", pos::kClientTable));
  data::TableScope clients(ws.Select(1));
  TILLORA_RETURN_IF_ERROR(clients->Use(pos::kClientTable));
  for (const pos::ClientValues& customer : Customers()) {
    TILLORA_RETURN_IF_ERROR(clients->AppendBlank());
    TILLORA_RETURN_IF_ERROR(data::PutFields(*clients, pos::ClientWrites(customer)));
    // Without planned sales the customer is still added, just with no history.
    if (by_day.empty()) continue;
    TILLORA_RETURN_IF_ERROR(
        clients->Put("NOTES", db::Value::Memo(HistoryOf(items, plans, by_day, last_day, random))));
  }
  TILLORA_RETURN_IF_ERROR(clients->Index(pos::kClientIndex, "LNAME"));
  return clients.Finish();
}

}  // namespace tillora::demo
