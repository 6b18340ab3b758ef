/*
 * Builds a complete demo shop in a folder without tables: product line, branch, class table, a
 * closed year and the current year of sales for both locations, then settings, customers and a
 * register report. MakeDemoShop runs the steps in order and returns the first failure; later steps
 * read what earlier ones wrote. The item order set at the start ties the inventory records, the
 * item list and the sales plans together. One random generator passes through the steps, so their
 * order also decides the figures.
 */
#include "demo/demo_shop.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/layouts.h"
#include "data/location_files.h"
#include "data/location_records.h"
#include "data/mkdbf.h"
#include "data/put_fields.h"
#include "data/reindex.h"
#include "data/start_tables.h"
#include "data/table_scope.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_customers.h"
#include "demo/demo_register.h"
#include "demo/demo_sales.h"
#include "inventory/inventory_fields.h"
#include "inventory/item_copy.h"
#include "orders/class_rates.h"
#include "pos/pos_settings.h"
#include "rules/sales_week.h"
#include "screen/text_utils.h"
#include "yearend/closed_year_files.h"
#include "yearend/year_closing.h"

namespace tillora::demo {
namespace {

using db::Value;

// The helpers below share these areas and finish their tables before returning, so none may be
// called while another's table is still in use. Only MakeClassTable needs two tables open at once,
// hence the second area.
constexpr int kInventoryArea = 1;
constexpr int kClassArea = 2;

// One in this many items got a marked shipment today.
constexpr size_t kMarkedEvery = 31;

struct Location {
  std::string_view code;
  double scale;  // its sales against the main store's
};
// The order matters: the first entry is the main store, and MakeDemoShop takes entry 1 as the
// branch. An item selling 10 a week at the main store averages 6.5 at the branch, before the
// season is applied.
constexpr std::array<Location, 2> kLocations = {{{"SL1", 1.0}, {"SL2", 0.65}}};

// Last year's regular prices against this year's.
constexpr double kLastYearPrices = 0.95;

// Appends the items in list order, so that items[i] becomes record i + 1. BookYear and
// ReceiveMarkedShipments find their records by that position.
Status AddItems(db::Workspace& ws, const data::LocationFiles& files,
                const std::vector<DemoItem>& items) {
  using inventory::InventoryNumber;
  data::TableScope inv(ws.Select(kInventoryArea));
  TILLORA_RETURN_IF_ERROR(inv->Use(files.table));
  for (const DemoItem& item : items) {
    inventory::ItemCopy copy;
    copy.XPROD = Value::Char(item.name);
    copy.XPLU = Value::Char(item.code);
    copy.XCLASS = Value::Char(DemoClasses()[item.class_index].name);
    copy.XSIZE = Value::Char(item.size);
    copy.XPKG = InventoryNumber("PKG", item.pkg);
    copy.XUNITCOST = InventoryNumber("UNITCOST", item.cost);
    copy.XADJCOST = InventoryNumber("ADJCOST", item.cost);
    copy.XUNITPRICE = InventoryNumber("UNITPRICE", item.price);
    copy.XBASTOCK = InventoryNumber("BASTOCK", item.base_stock);
    copy.XROP = InventoryNumber("ROP", item.reorder_point);
    copy.XROQ = InventoryNumber("ROQ", item.reorder_quantity);
    copy.XSUPPLIER = Value::Char(DemoClasses()[item.class_index].supplier);
    copy.XTAXABLE = Value::Logical(item.taxable);
    TILLORA_RETURN_IF_ERROR(inv->AppendBlank());
    TILLORA_RETURN_IF_ERROR(copy.Replace(*inv));
  }
  return inv.Finish();
}

// The class table in line with the inventory of `files`, each class with its
// growth; the rates it then gives.
Result<orders::ClassRates> MakeClassTable(db::Workspace& ws, const data::LocationFiles& files) {
  TILLORA_RETURN_IF_ERROR(orders::EnsureClassTable(ws));
  data::TableScope classes(ws.Select(kClassArea));
  data::TableScope inv(ws.Select(kInventoryArea));
  TILLORA_RETURN_IF_ERROR(classes->Use(orders::kClassTable));
  TILLORA_RETURN_IF_ERROR(inv->Use(files.table));
  TILLORA_RETURN_IF_ERROR(orders::RefreshClassTable(*classes, *inv));
  // Field text is trimmed before comparing, since a character field is padded with blanks. A class
  // that is not in the catalogue keeps the INC it has.
  TILLORA_RETURN_IF_ERROR(classes->ForEach(nullptr, [](db::WorkArea& row) -> Status {
    for (const DemoClass& cls : DemoClasses()) {
      if (ui::ALLTRIM(row.Get("CLASS").text()) == cls.name) {
        return row.Put("INC", Value::Number(cls.growth, 3, 0));
      }
    }
    return Status::OK();
  }));
  // Read only after the growth figures are in the rows, and while the table is still open. The
  // result is held back until both tables have finished, so a failure there is returned instead of
  // the rates.
  Result<orders::ClassRates> rates = orders::ClassRates::Read(*classes);
  TILLORA_RETURN_IF_ERROR(inv.Finish());
  TILLORA_RETURN_IF_ERROR(classes.Finish());
  return rates;
}

// One year of sales for every item of the location, record by record in the
// order of `items`; the plans booked.
// With `last_delivery` before the year's last day, the shipments of the
// weeks from then on are still on order: items left below their re-order
// point get an order placed the day before `last_delivery`.
Result<std::vector<SalesPlan>> BookYear(db::Workspace& ws, const data::LocationFiles& files,
                                        const std::vector<DemoItem>& items, const YearOfSales& year,
                                        Date last_delivery, DemoRandom& random) {
  const Date first_week = rules::FirstSalesWeek(year.year);
  std::vector<SalesPlan> plans;
  data::TableScope inv(ws.Select(kInventoryArea));
  TILLORA_RETURN_IF_ERROR(inv->Use(files.table));
  for (const DemoItem& item : items) {
    // Items and records advance side by side, so a record out of step would receive another item's
    // sales. The check stops at the first mismatch, before anything is booked into that record.
    if (ui::ALLTRIM(inv->Get("PLU").text()) != item.code) {
      return Status::Corruption(files.TableFile() + ": record " + std::to_string(inv->RecNo()) +
                                " is not item " + item.code);
    }
    // A plan is kept even when it is empty, so that plans[i] belongs to items[i].
    plans.push_back(PlanYear(item, year, random));
    TILLORA_RETURN_IF_ERROR(BookPlan(*inv, item, plans.back(), first_week, last_delivery));
    // False for the closed year, whose `last_delivery` is the day after its last day: no order is
    // left open there. For the current year `last_delivery` is the start of yesterday's week, so
    // low items get an order dated the day before that week began.
    if (last_delivery <= year.last_day) {
      TILLORA_RETURN_IF_ERROR(OrderWhenLow(*inv, item, last_delivery - 1));
    }
    TILLORA_RETURN_IF_ERROR(inv->Skip());
  }
  TILLORA_RETURN_IF_ERROR(inv.Finish());
  return plans;
}

// The year-end closing of `year` for the location, as Year End runs it.
Status CloseYear(db::Workspace& ws, const data::LocationFiles& files, int year,
                 const orders::ClassRates& rates) {
  // The steps run in this order, and a failure in one returns before Commit is reached. The
  // progress callback does nothing, as there is no one to show it to.
  yearend::YearClosing closing(ws, files, yearend::ClosedYearFile(files.code, year));
  TILLORA_RETURN_IF_ERROR(closing.Begin());
  TILLORA_RETURN_IF_ERROR(closing.Archive());
  TILLORA_RETURN_IF_ERROR(closing.Prepare(rates, [](uint32_t, uint32_t) {}));
  return closing.Commit();
}

Status ReceiveMarkedShipments(db::Workspace& ws, const data::LocationFiles& files,
                              const std::vector<DemoItem>& items, Date today) {
  data::TableScope inv(ws.Select(kInventoryArea));
  TILLORA_RETURN_IF_ERROR(inv->Use(files.table));
  // Starts half an interval in: items 15, 46, 77 and so on, which makes 10 of 300 items.
  for (size_t i = kMarkedEvery / 2; i < items.size(); i += kMarkedEvery) {
    // Record numbers start at 1, list positions at 0.
    TILLORA_RETURN_IF_ERROR(inv->GoTo(static_cast<uint32_t>(i + 1)));
    TILLORA_RETURN_IF_ERROR(ReceiveMarked(*inv, items[i], today));
  }
  return inv.Finish();
}

pos::PosSettings MainStoreSettings() {
  pos::PosSettings s;
  s.print_type = pos::kInvoices;
  s.tax1_name = "SALES TAX";
  s.tax1 = 8;
  s.charge1_name = "DELIVERY";
  s.charge1 = 15;
  s.invoice = 2417;
  s.page_eject = true;
  s.optional = true;
  s.copies = 1;
  s.header = {"HARBOURSIDE HARDWARE", "114 Main Street, Port Ellis", "Tel (555) 014-2000", "", ""};
  s.footer = "Thank you for shopping with us - returns within 30 days with invoice";
  s.top_margin = 1;
  s.centred = true;
  s.client_database = true;
  s.exit_totals = true;
  pos::SetSelection(s, "1");
  return s;
}

pos::PosSettings BranchSettings() {
  pos::PosSettings s;
  s.print_type = pos::kSalesSlips;
  s.tax1_name = "SALES TAX";
  s.tax1 = 8;
  s.invoice = 5103;
  s.page_eject = false;
  s.copies = 1;
  s.header = {"HARBOURSIDE HARDWARE", "Harbour Road Branch", "Tel (555) 014-2050", "", ""};
  s.footer = "Thank you!";
  s.centred = true;
  // Only the sales tax is set up: with the taxes chosen per sale and it
  // chosen, a slip prints no line for the second tax.
  s.optional = true;
  pos::SetSelection(s, "1");
  return s;
}

Status WritePosSettings(db::Workspace& ws) {
  data::TableScope tilloc(ws.Select(kInventoryArea));
  for (const auto& [code, settings] :
       {std::pair{"SL1", MainStoreSettings()}, std::pair{"SL2", BranchSettings()}}) {
    // Moves to the location's record, which the writes below then change; without a match there is
    // no record to write to.
    Result<bool> found = pos::UseLocationRecord(*tilloc, code);
    if (!found.ok()) return found.status();
    if (!*found) return Status::NotFound(std::string("location ") + code + " is not in the list");
    TILLORA_RETURN_IF_ERROR(data::PutFields(*tilloc, pos::PosSettingsWrites(settings)));
  }
  return tilloc.Finish();
}

}  // namespace

// The names come out pattern by pattern, tables first. A lone configuration file is enough to make
// the list non-empty.
Result<std::vector<std::string>> TablesHere(FileSystem& fs) {
  std::vector<std::string> names;
  for (const char* pattern : {"*.DBF", "*.DBT", "*.NTX", "tillora.cfg"}) {
    Result<std::vector<DirEntry>> found = fs.List(pattern);
    if (!found.ok()) return found.status();
    for (const DirEntry& entry : *found) names.push_back(entry.name);
  }
  return names;
}

Result<DemoShop> MakeDemoShop(db::Workspace& ws) {
  // Checked before the first write, because the steps below create tables under fixed names and
  // could replace a shop's own.
  Result<std::vector<std::string>> held = TablesHere(ws.fs());
  if (!held.ok()) return held.status();
  if (!held->empty()) {
    return Status::InvalidArgument("the folder already holds tables (" + held->front() +
                                   (held->size() > 1 ? ", ..." : "") +
                                   "); the demo shop is made only in a folder without any");
  }
  // The clock is read once and the other dates derive from it, so a run across midnight stays
  // consistent. On 1 January yesterday lies in the closed year, and the current year's plans come
  // out empty.
  const Date today = ws.clock().Today();
  const Date yesterday = today - 1;
  const int last_year = today.year() - 1;
  // A draw added or removed anywhere changes the figures of everything made after it.
  DemoRandom random(kDemoSeed);
  const std::vector<DemoItem> items = DemoItems(random);

  // The main store with its product line, then the branch set up as a new
  // location carrying the same line.
  const data::LocationFiles main_store = data::LocationFiles::For("SL1").value();
  TILLORA_RETURN_IF_ERROR(data::CreateLocationList(ws));
  TILLORA_RETURN_IF_ERROR(data::MKDBF(ws, "INV", main_store.table));
  TILLORA_RETURN_IF_ERROR(AddItems(ws, main_store, items));
  TILLORA_RETURN_IF_ERROR(data::AddLocationRecord(ws, kLocations[1].code));
  const data::LocationFiles branch = data::LocationFiles::For(kLocations[1].code).value();
  TILLORA_RETURN_IF_ERROR(data::MKDBF(ws, "INV", branch.table));
  // The main store's items must be in place by now, as they are what is copied.
  TILLORA_RETURN_IF_ERROR(data::CopyProductLine(ws, main_store.code, branch.code));

  // Made once, from the main store's inventory; both locations close their year with these rates.
  Result<orders::ClassRates> rates = MakeClassTable(ws, main_store);
  if (!rates.ok()) return rates.status();

  std::vector<SalesPlan> main_store_sales;
  for (const Location& location : kLocations) {
    const data::LocationFiles files = data::LocationFiles::For(location.code).value();
    const YearOfSales closed_year = {last_year, Date::FromYmd(last_year, 12, 31), location.scale,
                                     kLastYearPrices};
    // A last delivery after 31 December lets every week of the closed year receive the shipments
    // it needs.
    Result<std::vector<SalesPlan>> closed =
        BookYear(ws, files, items, closed_year, closed_year.last_day + 1, random);
    if (!closed.ok()) return closed.status();
    // Must come between the two bookings: both years go into the same inventory records.
    TILLORA_RETURN_IF_ERROR(CloseYear(ws, files, last_year, *rates));
    // This week's deliveries have not come yet.
    Result<std::vector<SalesPlan>> sales =
        BookYear(ws, files, items, {today.year(), yesterday, location.scale, 1},
                 rules::WeekStart(yesterday), random);
    if (!sales.ok()) return sales.status();
    // Customers buy at the main store only, so the branch's plans are dropped.
    if (files.code == main_store.code) {
      // Both years' sales, each item's in date order.
      main_store_sales = std::move(*closed);
      for (size_t i = 0; i < items.size(); ++i) {
        // Closed year first, then this year: 50 weeks with sales and then 9 give one plan of 59.
        main_store_sales[i].insert(main_store_sales[i].end(), (*sales)[i].begin(),
                                   (*sales)[i].end());
      }
    }
    TILLORA_RETURN_IF_ERROR(ReceiveMarkedShipments(ws, files, items, today));
    // Comes after the location's last inventory writes, so that the indexes are built from the
    // final records.
    TILLORA_RETURN_IF_ERROR(data::RebuildLocationIndexes(ws, files.code));
  }

  TILLORA_RETURN_IF_ERROR(WritePosSettings(ws));
  // Visits end yesterday; today's sales appear only in the register file written next.
  TILLORA_RETURN_IF_ERROR(MakeCustomers(ws, items, main_store_sales, yesterday, random));
  Result<std::string> register_file = WriteRegisterFile(ws.fs(), items, today, random);
  if (!register_file.ok()) return register_file.status();

  DemoShop shop;
  shop.locations = static_cast<int>(kLocations.size());
  // Counts the product line once, although both locations carry it.
  shop.items = static_cast<int>(items.size());
  shop.customers = kDemoCustomers;
  shop.closed_year = yearend::ClosedYearFile(main_store.code, last_year);
  shop.register_file = *register_file;
  return shop;
}

}  // namespace tillora::demo
