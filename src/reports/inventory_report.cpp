/*
 * Prints the stock listing with its valuation, for one location from its own table or for all
 * locations from a temporary work table. PrintOnHand runs the steps in order: questions, opening
 * the report, opening or gathering the items, building the work order, printing. The inventory's
 * total cost is summed while the order is built, because the class percentages need it before the
 * last item is reached; InventoryLines adds up the class and retail figures as it prints. The
 * Scope filled by AskScope decides the table, the sort key and the last column.
 */
#include "reports/inventory_report.h"

#include <string>
#include <vector>

#include "data/location_files.h"
#include "data/location_records.h"
#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/stock_table.h"
#include "reports/work_order.h"
#include "screen/message.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 107;
constexpr char kColumns[] =
    "CODE       PRODUCT                                 CLASS            BASE    ONORDER    ONHAND";

// The answers to the questions. `combined` means something only together with `all_locations`; the
// defaults describe a report on the current location, which is what remains when there is no other
// to choose.
struct Scope {
  bool all_locations = false;
  bool combined = false;
  bool by_class = false;
  // One line per item and location, each showing its location.
  bool per_location() const { return all_locations && !combined; }
};

// The questions before printing; false when the report is not wanted.
bool AskScope(shell::App& app, size_t locations, Scope& scope) {
  if (locations > 1) {
    // Escape counts as the second answer of each.
    scope.all_locations = !ui::MSG_YN(app.kit, "  Report The Current Location Or All Locations ? ",
                                      " Current Location ", " All Locations ");
    if (scope.all_locations) {
      scope.combined = ui::MSG_YN(app.kit, " Combine Figures Or Show For Each Location ? ",
                                  " Combine Figures ", " Show Location ");
    }
  }
  scope.by_class = ui::MSG_YN(app.kit, "  Do You Want The Report Listed By Product Class ? ");
  // No and Escape both leave `by_class` false; only Escape gives up the report.
  return scope.by_class || !Escaped(app);
}

// What the report is doing, on row 0; shown at once, as no key wait follows.
void ShowOnRowZero(shell::App& app, const std::string& text) {
  app.con.Clear(0, 0, 0, 79);
  app.con.Say(0, 0, text);
  app.con.Refresh();
}

// Fills the work table with every location's stock; a location whose
// inventory is missing or unreadable is named and left out.
Status GatherLocations(shell::App& app, db::WorkArea& stock,
                       const std::vector<std::string>& codes) {
  // A failure to create or open the work table ends the report, unlike a failure of a single
  // location below.
  TILLORA_RETURN_IF_ERROR(CreateStockTable(app.db));
  TILLORA_RETURN_IF_ERROR(stock.Use(kStockTable));
  for (const std::string& code : codes) {
    auto files = data::LocationFiles::For(code);
    // `files` may be read only after ok(), so the order of the two tests matters.
    if (!files.ok() || !app.fs.Exists(files->TableFile())) {
      ui::MSG(app.kit, {"Data File For Locaction", code + "INV Not Found"});
      continue;
    }
    ShowOnRowZero(app, "Reading " + files->table);
    Status s = AppendLocationStock(stock, files->table, code);
    app.con.Clear(0, 0, 0, 79);
    // The failure is shown but not returned, so the remaining locations are still read. Row 0 is
    // cleared first, so the progress text does not stay behind it.
    if (!s.ok()) shell::ShowFailure(app, s, "The Stock Of " + code + " Is Left Out");
  }
  return Status::OK();
}

// The work table of all locations, combined or not.
Status OpenAllLocations(shell::App& app, db::WorkArea& stock, const Scope& scope) {
  auto codes = data::LocationCodes(app.db);
  if (!codes.ok()) return codes.status();
  TILLORA_RETURN_IF_ERROR(GatherLocations(app, stock, *codes));
  // Runs after the loop over the locations, since merging needs the lines of all of them in the
  // table.
  if (scope.combined) {
    ShowOnRowZero(app, "Combining Inventory Data");
    TILLORA_RETURN_IF_ERROR(CombineStock(stock));
  } else {
    TILLORA_RETURN_IF_ERROR(DropEmptyLines(stock));
  }
  app.con.Clear(0, 0, 0, 79);
  return Status::OK();
}

// Running sums of the class being printed, replaced as a whole when the class changes. `started`
// tells "no class yet" from a class with an empty name.
struct ClassValue {
  std::string name;
  bool started = false;
  double cost = 0;
  double retail = 0;
};

// Writes the listing: Heading first, then Item for each record, End last. With `by_class` the
// items must arrive grouped by class, or a class would be headed and totalled more than once. The
// report and the scope are held by reference and must outlive this object.
class InventoryLines {
 public:
  InventoryLines(ui::ReportFrame& report, const Scope& scope, double cost_total)
      : report_(report), scope_(scope), cost_total_(cost_total) {}

  void Heading(const std::string& title) {
    report_.Line();
    report_.Line(title);
    report_.Line();
    report_.Line(Columns());
    report_.Line(Rule(kWidth));
  }

  void Item(const ItemFields& item) {
    std::string name = item.Text(Field::kClass);
    // The finished class is totalled before `class_` is overwritten. For classes A, A, B the
    // totals of A are printed when B arrives, and those of B by End.
    if (scope_.by_class && (!class_.started || name != class_.name)) {
      if (class_.started) {
        ClassEnd();
        report_.Line();
        report_.Line(Rule(kWidth));
        report_.Line(Columns());
        report_.Line(Rule(kWidth));
      }
      class_ = {name, true, 0, 0};
    }
    std::string line = item.Text(Field::kPlu) + " " + item.Text(Field::kProd) + " " +
                       item.Text(Field::kSize) + "   " + name + "  " +
                       ui::NumberText(item.Num(Field::kBaStock), 6) + "     " +
                       ui::NumberText(item.Num(Field::kOnOrder), 6) + "    " +
                       ui::NumberText(item.Num(Field::kOnHand), 6);
    // Columns makes the same choice for the heading, so the two must be changed together.
    report_.Line(line +
                 (scope_.per_location() ? "     " + item.Text(Field::kLoc) : "   ___________"));
    // Four on hand at cost 2.50 and price 4.00 add 10.00 to the class cost and 16.00 to both
    // retail sums. The total cost is not summed here, as the constructor received it complete.
    double onhand = item.Num(Field::kOnHand);
    class_.cost += item.Num(Field::kAdjCost) * onhand;
    class_.retail += item.Num(Field::kUnitPrice) * onhand;
    retail_total_ += item.Num(Field::kUnitPrice) * onhand;
  }

  void End(double items) {
    // No change of class follows the last one, so it is closed here. With no items `started` is
    // still false and no class totals appear.
    if (scope_.by_class && class_.started) ClassEnd();
    report_.Line();
    report_.Line();
    report_.Line();
    report_.Line("TOTAL ITEMS: " + Count(items));
    report_.Line("COST OF INVENTORY: " + Money(cost_total_));
    report_.Line("RETAIL VALUE OF INVENTORY: " + Money(retail_total_));
    report_.Line();
    report_.Line();
  }

 private:
  std::string Columns() const {
    return std::string(kColumns) + (scope_.per_location() ? "     LOC" : "      COUNT");
  }

  // The percentage is of the whole report's cost, not of the classes printed so far: a class worth
  // 250 out of 1000 makes up 25 percent.
  void ClassEnd() {
    report_.Line();
    report_.Line("COST OF ALL ITEMS IN CLASS " + ui::ALLTRIM(class_.name) + ": " +
                 Money(class_.cost));
    report_.Line("PERCENT OF TOTAL INVENTORY COST: " + Money(Percent(class_.cost, cost_total_)) +
                 "   RETAIL VALUE: " + Money(class_.retail));
  }

  ui::ReportFrame& report_;
  const Scope& scope_;
  double cost_total_;
  ClassValue class_;
  double retail_total_ = 0;
};

// Erases the work table of all locations on every way out of the report.
class StockTableRemoval {
 public:
  StockTableRemoval(FileSystem& fs, bool active) : fs_(fs), active_(active) {}
  ~StockTableRemoval() {
    // For a single location no work table was made, so there is nothing to erase.
    if (active_) RemoveStockTable(fs_);
  }
  // A copy would erase the table a second time when it goes out of scope.
  StockTableRemoval(const StockTableRemoval&) = delete;
  StockTableRemoval& operator=(const StockTableRemoval&) = delete;

 private:
  FileSystem& fs_;
  bool active_;
};

Status PrintOnHand(shell::App& app) {
  auto locations = data::CountLocations(app.db);
  if (!locations.ok()) return locations.status();
  Scope scope;
  if (!AskScope(app, *locations, scope)) return Status::OK();
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.compressed = true})) return Status::OK();

  // Declared before `items` on purpose: locals are destroyed in reverse order, so the table scope
  // has ended by the time the file is erased.
  StockTableRemoval removal(app.fs, scope.all_locations);
  data::TableScope items(app.db.Select(kItemArea));
  // The same work area holds either the work table or the location's own inventory, so the steps
  // below serve both cases.
  TILLORA_RETURN_IF_ERROR(scope.all_locations ? OpenAllLocations(app, *items, scope)
                                              : items->Use(app.g.LISTFL));
  ItemFields item(*items);
  // Filled by the callback while Build runs and `item` still reads the table. InventoryLines takes
  // the sum by value, so it must be made after Build.
  double cost_total = 0;
  auto order = WorkOrder::Build(
      *items, ListingKey(app, scope.by_class),
      [&] { cost_total += item.Num(Field::kAdjCost) * item.Num(Field::kOnHand); },
      ItemFields::Names({Field::kPlu, Field::kProd, Field::kSize, Field::kClass, Field::kBaStock,
                         Field::kOnOrder, Field::kOnHand, Field::kAdjCost, Field::kUnitPrice,
                         Field::kLoc}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  InventoryLines lines(report, scope, cost_total);
  lines.Heading(scope.all_locations
                    ? "INVENTORY REPORT FOR ALL LOCATIONS ON " + ReportDate(app)
                    : "INVENTORY REPORT FOR LOCATION " + app.g.XLOC + " ON " + ReportDate(app));
  TILLORA_RETURN_IF_ERROR(order->Each(*items, [&] {
    if (report.Cancelled()) return false;
    lines.Item(item);
    return true;
  }));
  // End is left out here, since the retail total would cover only the items printed before the
  // cancel.
  if (report.cancelled()) return items.Finish(report.Close());
  // Counts table records: without combining, an item listed at three locations counts as three.
  lines.End(items->RecCount());
  return items.Finish(report.Close());
}

}  // namespace

void ONHAND(shell::App& app) {
  RunReport(app, "ONHAND", [&] { return PrintOnHand(app); });
}

}  // namespace tillora::reports
