/*
 * Works out how one sale changes an item's counters, then stores the new values or just returns
 * them. For an existing item Plan reads the figures, picks the price slot, adds the quantity and
 * passes the results to Writes, whose Fit checks the numbers against their fields before anything
 * is stored. Book sends that list to PutFields, while SaleWritesFor hands it to the caller.
 * AddRegisterItem builds its own list and appends a record only once Fit has passed. The public
 * functions check quantity and current item first, because Plan does not.
 */
#include "rules/book_sale.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "data/ascii_case.h"
#include "data/layouts.h"
#include "data/put_fields.h"

namespace tillora::rules {
namespace {

using db::Value;

constexpr int kSlots = 4;
constexpr int kMaxQuantity = 999999;
// The register import stores a new on-hand only strictly between these.
constexpr double kLowestOnHand = -99999;
constexpr double kOnHandLimit = 1000000;

// Index n names slot n + 1, so index 0 is PRICE1 with YTD1; the two arrays must stay in step.
const std::array<std::string, kSlots> kPriceFields = {"PRICE1", "PRICE2", "PRICE3", "PRICE4"};
const std::array<std::string, kSlots> kYtdFields = {"YTD1", "YTD2", "YTD3", "YTD4"};

// Plan treats the two differently in three places: when no slot can take the price, in how
// YTDTOTAL is formed, and in the limits on ONHAND.
enum class Variant {
  kKeyboard,  // keyboard entry and the point of sale
  kRegister,  // the register import
};

// Whole cents can be compared exactly. The product by 100 may land just beside a whole number, and
// llround settles it.
int64_t Cents(double amount) {
  return std::llround(db::RoundHalfAway(amount, 2) * 100);
}

// The figures of one item record that a sale changes.
struct Figures {
  std::array<double, kSlots> price{};
  std::array<double, kSlots> ytd{};
  double ytdtotal = 0;
  double ytdgross = 0;
  double onhand = 0;
  double week = 0;   // WK(xwk + 1)
  double month = 0;  // the month field of the sale's week
};

// The figure `field` of the current record of `inv`, or the last value
// `earlier` gives it.
double FigureOf(const db::WorkArea& inv, const std::vector<data::FieldWrite>& earlier,
                const std::string& field) {
  // Searched from the end, since the values are absolute and the latest already contains those
  // before it. With 10 on hand, a sale of 2 plans 8; a following sale of 3 finds that 8 and plans
  // 5. `field` has to be upper case to match.
  for (auto w = earlier.rbegin(); w != earlier.rend(); ++w) {
    if (data::UpperAscii(w->name) == field) return w->value.number();
  }
  return inv.Get(field).number();
}

// YTDGROSS is left at 0 here, because Plan computes it afresh from the slots.
Figures ReadFigures(const db::WorkArea& inv, const SaleDay& day,
                    const std::vector<data::FieldWrite>& earlier) {
  Figures f;
  for (int n = 0; n < kSlots; ++n) {
    f.price[n] = FigureOf(inv, earlier, kPriceFields[n]);
    f.ytd[n] = FigureOf(inv, earlier, kYtdFields[n]);
  }
  f.ytdtotal = FigureOf(inv, earlier, "YTDTOTAL");
  f.onhand = FigureOf(inv, earlier, "ONHAND");
  f.week = FigureOf(inv, earlier, data::InvWeekField(day.week.xwk + 1));
  f.month = FigureOf(inv, earlier, data::InvMonthField(day.week.month));
  return f;
}

bool InUse(const Figures& f, int n) {
  return Cents(f.price[n]) != 0 || f.ytd[n] != 0;
}

// The slot that counts a sale at `price`: the first in use at that price,
// else the first free one, which takes the price. -1 when all four are in
// use at other prices.
int SlotFor(Figures& f, double price) {
  // The search for a matching price must finish before a free slot is considered, as a free one
  // may come first. With slot 1 free and PRICE2 at 5.00, a sale at 5.00 belongs to slot 2.
  for (int n = 0; n < kSlots; ++n) {
    if (InUse(f, n) && Cents(f.price[n]) == Cents(price)) return n;
  }
  for (int n = 0; n < kSlots; ++n) {
    if (!InUse(f, n)) {
      // Changes only the figures in memory; Plan passes the price on to be written with the slot's
      // quantity.
      f.price[n] = price;
      return n;
    }
  }
  return -1;
}

// Prices are rounded to cents before multiplying: 3 units at 2.00 and 4 at 1.50 give 12.00.
double Gross(const Figures& f) {
  double gross = 0;
  for (int n = 0; n < kSlots; ++n) gross += db::RoundHalfAway(f.price[n], 2) * f.ytd[n];
  return gross;
}

// The fields a booking writes, checked against their widths before any is
// written.
class Writes {
 public:
  explicit Writes(const db::WorkArea& inv) : inv_(inv) {}

  // Numbers wait here unformatted until Fit looks up the width and decimals of their fields; what
  // Put takes is not checked.
  void Number(const std::string& field, double value) { numbers_.push_back({field, value}); }
  void Put(const std::string& field, Value value) { others_.push_back({field, std::move(value)}); }

  // Whether every number fits its field; when one does not, `booked` names
  // the first. InvalidArgument for a field the table lacks.
  Result<bool> Fit(Booked& booked) {
    // Starting empty lets Fit run again without doubling the list.
    writes_.clear();
    for (const auto& [field, value] : numbers_) {
      int pos = inv_.FieldPos(field);
      if (pos == 0) return Status::InvalidArgument(inv_.Alias() + ": no field " + field);
      const db::FieldDef& def = inv_.layout()[pos - 1];
      // FormatNumber fills a field that is too narrow with asterisks, so one asterisk in the text
      // means the value does not fit: 100000 needs six places and fails at width 5.
      if (db::FormatNumber(value, def.width, def.decimals).find('*') != std::string::npos) {
        booked.too_large = field;
        booked.wanted = value;
        // writes_ now holds just the numbers before this one, so fields() may be used only after a
        // true result.
        return false;
      }
      writes_.push_back({field, Value::Number(value, def.width, def.decimals)});
    }
    writes_.insert(writes_.end(), others_.begin(), others_.end());
    return true;
  }

  // The fields Fit passed, numbers first, each kind in the order given.
  const std::vector<data::FieldWrite>& fields() const { return writes_; }

 private:
  struct NumberWrite {
    std::string field;
    double value;
  };
  const db::WorkArea& inv_;
  std::vector<NumberWrite> numbers_;
  std::vector<data::FieldWrite> others_;
  std::vector<data::FieldWrite> writes_;
};

// xwk counts from 0 and the week fields from 1: xwk 11 is WK12.
void AddWeekAndMonth(Writes& w, const Figures& f, const SaleDay& day) {
  w.Number(data::InvWeekField(day.week.xwk + 1), f.week);
  w.Number(data::InvMonthField(day.week.month), f.month);
}

// `lowest` is 1 for keyboard sales and 0 for the register import, which accepts a line without
// units.
Status CheckQuantity(const db::WorkArea& inv, const Sale& sale, int lowest) {
  if (sale.quantity >= lowest && sale.quantity <= kMaxQuantity) return Status::OK();
  return Status::InvalidArgument(inv.Alias() + ": a sale of " + std::to_string(sale.quantity) +
                                 " units cannot be booked");
}

Status CheckItem(const db::WorkArea& inv) {
  if (!inv.Eof() && inv.RecNo() <= inv.RecCount()) return Status::OK();
  return Status::InvalidArgument(inv.Alias() + ": no current item to book a sale into");
}

// The writes of one booking into the current record of `inv`, whose figures
// count as `earlier` changes them.
Result<SaleWrites> Plan(const db::WorkArea& inv, const Sale& sale, const SaleDay& day,
                        Variant variant, Date last_update,
                        const std::vector<data::FieldWrite>& earlier = {}) {
  Figures f = ReadFigures(inv, day, earlier);
  const double price = db::RoundHalfAway(sale.price, 2);
  const int q = sale.quantity;
  int slot = SlotFor(f, price);
  // The last slot gives up its price but keeps its units. With 4 units in YTD4 at 4.00, one sale
  // at 5.00 leaves 5 units valued at 25.00.
  if (slot < 0 && variant == Variant::kKeyboard) {
    slot = kSlots - 1;
    f.price[slot] = price;
  }
  if (slot >= 0) f.ytd[slot] += q;
  // If YTDTOTAL holds 12 while the slots add up to 10, a keyboard sale of 1 makes it 13, but a
  // register sale that finds a slot makes it 11. A register sale without a slot adds nothing to
  // the sum.
  if (variant == Variant::kKeyboard) {
    f.ytdtotal += q;
  } else {
    f.ytdtotal = f.ytd[0] + f.ytd[1] + f.ytd[2] + f.ytd[3];
  }
  f.ytdgross = Gross(f);
  Booked booked;
  double onhand = f.onhand - q;
  // Both limits are exclusive: a sale of 1 at -99998 would reach -99999, so ONHAND stays at -99998
  // and is written back unchanged.
  if (variant == Variant::kRegister && !(onhand > kLowestOnHand && onhand < kOnHandLimit)) {
    booked.onhand_kept = true;
  } else {
    f.onhand = onhand;
  }
  booked.onhand = f.onhand;
  // Week and month count the units even when no slot took them.
  f.week += q;
  f.month += q;

  Writes w(inv);
  // Only the slot that took the sale is written; the other three pairs stay untouched in the
  // record.
  if (slot >= 0) {
    w.Number(kPriceFields[slot], f.price[slot]);
    w.Number(kYtdFields[slot], f.ytd[slot]);
  }
  w.Number("YTDTOTAL", f.ytdtotal);
  w.Number("YTDGROSS", f.ytdgross);
  w.Number("ONHAND", f.onhand);
  AddWeekAndMonth(w, f, day);
  w.Put("LASTUPD", Value::FromDate(last_update));
  Result<bool> fits = w.Fit(booked);
  if (!fits.ok()) return fits.status();
  SaleWrites writes{booked, {}};
  // When a number does not fit, the list stays empty and `booked` names the field.
  if (*fits) writes.fields = w.fields();
  return writes;
}

// Plan, then its writes made in the current record of `inv`.
Result<Booked> Book(db::WorkArea& inv, const Sale& sale, const SaleDay& day, Variant variant,
                    Date last_update) {
  Result<SaleWrites> writes = Plan(inv, sale, day, variant, last_update);
  if (!writes.ok()) return writes.status();
  // After a misfit this list is empty, and the caller learns of it from `booked`.
  TILLORA_RETURN_IF_ERROR(data::PutFields(inv, writes->fields));
  return writes->booked;
}

}  // namespace

// SalesWeekOf moves an early date by itself, but the date must be moved here too, because keyboard
// bookings store it in LASTUPD.
SaleDay SaleDayOf(Date date, Date first_week) {
  if (date.IsBlank() || date < first_week) date = first_week;
  return {date, SalesWeekOf(date, first_week)};
}

Result<Booked> BookSale(db::WorkArea& inv, const Sale& sale, const SaleDay& day) {
  TILLORA_RETURN_IF_ERROR(CheckQuantity(inv, sale, 1));
  TILLORA_RETURN_IF_ERROR(CheckItem(inv));
  return Book(inv, sale, day, Variant::kKeyboard, day.date);
}

Result<SaleWrites> SaleWritesFor(const db::WorkArea& inv, const Sale& sale, const SaleDay& day,
                                 const std::vector<data::FieldWrite>& earlier) {
  TILLORA_RETURN_IF_ERROR(CheckQuantity(inv, sale, 1));
  TILLORA_RETURN_IF_ERROR(CheckItem(inv));
  return Plan(inv, sale, day, Variant::kKeyboard, day.date, earlier);
}

Result<bool> SeekItemCode(db::WorkArea& inv, std::string_view code) {
  int pos = inv.FieldPos("PLU");
  if (pos == 0) return Status::InvalidArgument(inv.Alias() + ": no field PLU");
  size_t width = static_cast<size_t>(inv.layout()[pos - 1].width);
  // Must come before the resize, which would cut a longer code and could find another item:
  // "1234567" at width 6 would match "123456".
  if (code.size() > width) return false;
  std::string key(code);
  key.resize(width, ' ');
  TILLORA_RETURN_IF_ERROR(inv.Seek(Value::Char(key)));
  return inv.Found();
}

// There are three outcomes to tell apart: a failure status, nullopt for an unknown code, and a
// Booked that may still name a field too small for its value.
Result<std::optional<Booked>> ITEMSOLD(db::WorkArea& inv, std::string_view code, const Sale& sale,
                                       const SaleDay& day) {
  Result<bool> found = SeekItemCode(inv, code);
  if (!found.ok()) return found.status();
  if (!*found) return std::optional<Booked>();
  Result<Booked> booked = BookSale(inv, sale, day);
  if (!booked.ok()) return booked.status();
  return std::optional<Booked>(*booked);
}

Result<Booked> BookRegisterSale(db::WorkArea& inv, const Sale& sale, const SaleDay& day,
                                Date today) {
  TILLORA_RETURN_IF_ERROR(CheckQuantity(inv, sale, 0));
  TILLORA_RETURN_IF_ERROR(CheckItem(inv));
  return Book(inv, sale, day, Variant::kRegister, today);
}

Result<Booked> AddRegisterItem(db::WorkArea& inv, std::string_view code, const Sale& sale,
                               const SaleDay& day) {
  // No check for a current item, since this booking makes its own record.
  TILLORA_RETURN_IF_ERROR(CheckQuantity(inv, sale, 0));
  const double price = db::RoundHalfAway(sale.price, 2);
  const int q = sale.quantity;
  Figures f;
  // Only these two figures are used, by AddWeekAndMonth; the other numbers are given directly
  // below.
  f.week = f.month = q;
  Writes w(inv);
  w.Number("UNITPRICE", price);
  w.Number(kPriceFields[0], price);
  w.Number(kYtdFields[0], q);
  w.Number("YTDTOTAL", q);
  w.Number("YTDGROSS", price * q);
  w.Number("ONHAND", -q);
  AddWeekAndMonth(w, f, day);
  w.Put("PLU", Value::Char(std::string(code)));
  w.Put("LASTUPD", Value::FromDate(day.date));

  Booked booked;
  booked.onhand = -q;
  Result<bool> fits = w.Fit(booked);
  if (!fits.ok()) return fits.status();
  // Fit needs only the table's layout, so it can run before the append, and a misfit leaves no
  // blank item behind.
  if (!*fits) return booked;
  TILLORA_RETURN_IF_ERROR(inv.AppendBlank());
  TILLORA_RETURN_IF_ERROR(data::PutFields(inv, w.fields()));
  return booked;
}

}  // namespace tillora::rules
