/*
 * Builds an order table in one pass over the inventory. CreateOrder looks up the field positions
 * once, then for each chosen item lets OrderForItem work out the figures, WriteLine add the line
 * and Project store the month's projection. OrderForItem only computes and writes nothing. The
 * order file takes its place at the final Commit, whereas projections go into the inventory as the
 * pass goes along.
 */
#include "orders/create_order.h"

#include <array>

#include "data/layouts.h"
#include "data/new_table.h"
#include "screen/date_utils.h"
#include "screen/text_utils.h"

namespace tillora::orders {
namespace {

using db::Value;
using reports::Field;

// The months whose order is their sales of a year ago (January: of this
// year) grown by the class's rate, whatever the stock, and whose projection
// takes that figure.
bool ProjectedMonth(int month) {
  return month == 1 || month >= 10;
}

// The item fields an order line copies, in the order line's field names.
struct CopiedField {
  const char* name;
  Field field;
};
// The names are looked up in both tables, and the Field is used when a value has to be converted.
// Quantities, cost and month are not listed because WriteLine fills them from the computed line.
constexpr std::array<CopiedField, 13> kCopied = {{{"SUPPLIER", Field::kSupplier},
                                                  {"CLASS", Field::kClass},
                                                  {"PROD", Field::kProd},
                                                  {"PLU", Field::kPlu},
                                                  {"SIZE", Field::kSize},
                                                  {"PKG", Field::kPkg},
                                                  {"UNITCOST", Field::kUnitCost},
                                                  {"BASTOCK", Field::kBaStock},
                                                  {"ONHAND", Field::kOnHand},
                                                  {"ONORDER", Field::kOnOrder},
                                                  {"LASTSHIP", Field::kLastShip},
                                                  {"ROP", Field::kRop},
                                                  {"ROQ", Field::kRoq}}};

// The item's field as the order line takes it.
Value ItemValue(const reports::ItemFields& item, Field field) {
  // Chooses the kind of value: text, date, or a number for everything else. A text or date field
  // added to kCopied needs its own case here, or it would be read as a number.
  switch (field) {
    case Field::kSupplier:
    case Field::kClass:
    case Field::kProd:
    case Field::kPlu:
    case Field::kSize:
      return Value::Char(item.Text(field));
    case Field::kLastShip:
      return Value::FromDate(item.DateOf(field));
    default:
      return Value::Number(item.Num(field));
  }
}

// The order line's field positions, found once, and for each copied field
// its position in the inventory when both tables keep it the same way, so
// that its bytes are copied as they are.
struct LinePositions {
  LinePositions(const data::NewTable& order, const db::WorkArea& inv) {
    for (size_t i = 0; i < kCopied.size(); ++i) {
      copied[i] = order.FieldPos(kCopied[i].name);
      // Positions count from 1 and 0 means the field is not there, hence the `from - 1` into the
      // layout. Bytes are copied only when the two field definitions are equal; otherwise `same`
      // stays 0 and WriteLine goes through ItemValue.
      const int from = inv.FieldPos(kCopied[i].name);
      if (from != 0 && inv.layout()[from - 1] == order.field(copied[i])) same[i] = from;
    }
    ordqty = order.FieldPos("ORDQTY");
    oqitems = order.FieldPos("OQITEMS");
    recvd = order.FieldPos("RECVD");
    ordercost = order.FieldPos("ORDERCOST");
    ormon = order.FieldPos("ORMON");
  }
  std::array<int, kCopied.size()> copied{};
  std::array<int, kCopied.size()> same{};  // 0: copied by value
  int ordqty, oqitems, recvd, ordercost, ormon;
};

Status WriteLine(data::NewTable& order, const LinePositions& at, const db::WorkArea& inv,
                 const reports::ItemFields& item, const ItemOrder& line,
                 const std::string& month_name) {
  for (size_t i = 0; i < kCopied.size(); ++i) {
    TILLORA_RETURN_IF_ERROR(at.same[i] != 0
                                ? order.PutBytes(at.copied[i], inv.FieldBytes(at.same[i]))
                                : order.Put(at.copied[i], ItemValue(item, kCopied[i].field)));
  }
  TILLORA_RETURN_IF_ERROR(order.Put(at.ordqty, Value::Number(line.amount.ordqty)));
  // The same piece count goes into both fields, so a new line starts with everything ordered also
  // entered as the amount to be received.
  TILLORA_RETURN_IF_ERROR(order.Put(at.oqitems, Value::Number(line.amount.pieces)));
  TILLORA_RETURN_IF_ERROR(order.Put(at.recvd, Value::Number(line.amount.pieces)));
  TILLORA_RETURN_IF_ERROR(order.Put(at.ordercost, Value::Number(line.amount.cost, 10, 2)));
  // The name is empty for any but a monthly order, and ORMON is then not written at all.
  if (!month_name.empty()) TILLORA_RETURN_IF_ERROR(order.Put(at.ormon, Value::Char(month_name)));
  return order.Add();
}

// The item's projection field `pos` takes `projection`, which must fit it.
Status Project(db::WorkArea& inv, int pos, double projection) {
  const db::FieldDef& field = inv.layout()[pos - 1];
  // A number too wide for its field is formatted as asterisks, which is how the overflow is
  // noticed: 1000 in a field 3 wide fails, 999 passes. The message formats the figure again at
  // width 30 so that it can be read.
  if (db::FormatNumber(projection, field.width, 0).find('*') != std::string::npos) {
    return Status::InvalidArgument(field.name + " cannot hold " +
                                   ui::ALLTRIM(db::FormatNumber(projection, 30, 0)));
  }
  return inv.Put(pos, Value::Number(projection, field.width));
}

Status ForItem(const reports::ItemFields& item, Status failure) {
  // Only the message of the failure is kept; its code becomes InvalidArgument, with the item's PLU
  // in front.
  return Status::InvalidArgument("item " + ui::ALLTRIM(item.Text(Field::kPlu)) + ": " +
                                 failure.message());
}

}  // namespace

ItemOrder OrderForItem(const db::WorkArea& inv, const reports::ItemFields& item,
                       const OrderRequest& request, const rules::RateWeeks& weeks, double factor) {
  const double h = item.Num(Field::kOnHand);
  const double b = item.Num(Field::kBaStock);
  ItemOrder line;
  switch (request.method) {
    case Method::kOneWeek:
    case Method::kTwoWeeks: {
      line.raw = WeeklyQuantity(h, b, rules::WeeklySalesRate(inv, weeks));
      // The doubling comes before RoundToPackages, so packages are worked out once, on the two
      // weeks' quantity, and not on each week's.
      if (request.method == Method::kTwoWeeks) line.raw *= 2;
      break;
    }
    case Method::kMonthly: {
      const int m = request.month;
      // In October, 50 sold in that month last year and a factor of 1.25 give 62.5. The projection
      // becomes 63, while the raw quantity stays 62.5 and is left for RoundToPackages to deal
      // with.
      const double a = factor * (m == 1 ? item.Act(1) : item.Lst(m));
      if (ProjectedMonth(m)) {
        line.projection = db::RoundHalfAway(a, 0);
        line.raw = a;
      } else {
        // Stock already on order counts as held here; the weekly, Just-In-Time and re-order point
        // methods look at the stock on hand alone.
        line.raw = MonthlyQuantity(h + item.Num(Field::kOnOrder), b, a);
      }
      break;
    }
    case Method::kJustInTime:
      // The weekly rate is taken to a year of 52 weeks: 3 a week is a demand of 156.
      line.raw = EOQ(h, 52.0 * rules::WeeklySalesRate(inv, weeks), request.placing_cost,
                     item.Num(Field::kUnitCost), request.overhead);
      break;
    case Method::kReorderPoint:
      line.raw = ReorderPointQuantity(h, item.Num(Field::kRop), item.Num(Field::kRoq), b);
      break;
  }
  line.amount = RoundToPackages(line.raw, item.Num(Field::kPkg), item.Num(Field::kUnitCost));
  return line;
}

Status CreateOrder(db::Workspace& ws, db::WorkArea& inv, const ClassRates& rates,
                   std::string_view file, const OrderRequest& request, Date today,
                   const std::function<void()>& each) {
  Result<data::NewTable> begun = data::NewTable::Begin(ws, file, "ORDER");
  if (!begun.ok()) return begun.status();
  // `order` refers to the table inside `begun`, which must therefore live until the Commit.
  data::NewTable& order = *begun;
  const LinePositions at(order, inv);
  const reports::ItemFields item(inv);
  const rules::RateWeeks weeks = rules::RateWeeksOn(today);
  const bool all = ui::ALLTRIM(request.supplier).empty();
  // The supplier field is compared over its whole width, so the requested name is padded to 22
  // characters first. A request of blanks only sets `all`, and the padded name is then not looked
  // at.
  const std::string supplier = ui::ADDSPACE(request.supplier, 22);
  const std::string month_name =
      request.method == Method::kMonthly ? ui::CMONTHN(request.month) : "";
  // This is the condition under which OrderForItem gives a projection, and the two must stay
  // alike: Project uses the position minus 1 as an index, so it must not be handed the 0 that
  // stands for no field.
  const int projected = request.method == Method::kMonthly && ProjectedMonth(request.month)
                            ? inv.FieldPos(data::InvProjectedField(request.month))
                            : 0;

  TILLORA_RETURN_IF_ERROR(inv.GoTop());
  while (!inv.Eof()) {
    if (!inv.Deleted() && (all || item.Text(Field::kSupplier) == supplier)) {
      const ItemOrder line =
          OrderForItem(inv, item, request, weeks, rates.Factor(item.Text(Field::kClass)));
      Status written = WriteLine(order, at, inv, item, line, month_name);
      // The projection is written only after the order line has been added. A failure in either
      // step returns before Commit, so the new order is not put in place.
      if (written.ok() && line.projection) written = Project(inv, projected, *line.projection);
      if (!written.ok()) return ForItem(item, written);
      if (each) each();
    }
    // Reached for skipped items as well; without that, a deleted record or another supplier's item
    // would hold the loop on the same record.
    TILLORA_RETURN_IF_ERROR(inv.Skip());
  }
  return order.Commit();
}

}  // namespace tillora::orders
