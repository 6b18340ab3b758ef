// Every report of the fixture shop, compared byte for byte with its expected
// printout (CR LF line ends, the form feed at the end).
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/sales_report.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

using con::keys::kDown;
using con::keys::kEnter;

class GoldenTest : public ReportTest {
 protected:
  void SetUp() override { MakeReportShop(); }
  // The compressed-print reminder, passed.
  void Reminder() { term_.Key(kEnter); }
};

TEST_F(GoldenTest, SalesVolume) {
  Reminder();
  Run("SALES");
  ExpectPrinted("sales.txt");
}

// The year-end closing prints the same report as the year's final one.
TEST_F(GoldenTest, TheFinalSalesReportOfTheYearDiffersOnlyInItsTitle) {
  Reminder();
  reports::SALES(ReportApp(), true);
  std::string expected = FileBytes(std::string(REPORTS_GOLDEN_DIR) + "/sales.txt");
  std::string title = "YEAR-TO-DATE SALES REPORT FOR LOCATION SL1 TO DECEMBER 20, 2026";
  ASSERT_NE(expected.find(title), std::string::npos);
  expected.replace(expected.find(title), title.size(),
                   "YEAR END SALES REPORT FOR LOCATION SL1 ON DECEMBER 20, 2026");
  EXPECT_EQ(Printed(), expected);
}

TEST_F(GoldenTest, InventoryOfTheCurrentLocationByClass) {
  term_.Key(kEnter).Key(kEnter);  // the current location, by class
  Reminder();
  Run("ONHAND");
  ExpectPrinted("onhand_current_by_class.txt");
}

TEST_F(GoldenTest, InventoryOfEveryLocationLineByLine) {
  Second();  // all locations
  Second();  // shown per location
  Second();  // not by class
  Reminder();
  Run("ONHAND");
  ExpectPrinted("onhand_per_location.txt");
}

TEST_F(GoldenTest, InventoryOfEveryLocationCombinedByClass) {
  Second();           // all locations
  term_.Key(kEnter);  // combined
  term_.Key(kEnter);  // by class
  Reminder();
  Run("ONHAND");
  ExpectPrinted("onhand_combined_by_class.txt");
}

TEST_F(GoldenTest, Overstock) {
  Reminder();
  Run("OVERSTOCK");
  ExpectPrinted("overstock.txt");
}

TEST_F(GoldenTest, LowStock) {
  Reminder();
  Run("LOWSTOCK");
  ExpectPrinted("lowstock.txt");
}

TEST_F(GoldenTest, StockValueByClass) {
  term_.Key(kEnter);
  Reminder();
  Run("AUDIT");
  ExpectPrinted("audit_by_class.txt");
}

TEST_F(GoldenTest, StockValueInTheSortOrder) {
  Second();
  Reminder();
  Run("AUDIT");
  ExpectPrinted("audit.txt");
}

TEST_F(GoldenTest, SuppliersBySupplier) {
  term_.Key(kEnter);
  Run("SUPPLIERS");
  ExpectPrinted("suppliers.txt");
}

TEST_F(GoldenTest, TopSellersOfTheYearByVolume) {
  term_.Key(kEnter);  // the year to date
  term_.Key(kEnter);  // volume
  Run("TOP20");
  ExpectPrinted("top20_year_volume.txt");
}

TEST_F(GoldenTest, TopSellersOfAMonthByGross) {
  term_.Key(kDown).Key(kEnter);  // a month
  for (int i = 1; i < 11; ++i) term_.Key(kDown);
  term_.Key(kEnter);  // November
  Second();           // gross
  Run("TOP20");
  ExpectPrinted("top20_november_gross.txt");
}

TEST_F(GoldenTest, ItemAnalysisBySales) {
  Reminder();
  term_.Key(kEnter);
  Run("ANALYSIS");
  ExpectPrinted("analysis_by_sales.txt");
}

TEST_F(GoldenTest, ItemAnalysisByClass) {
  Reminder();
  Second();
  Run("ANALYSIS");
  ExpectPrinted("analysis_by_class.txt");
}

TEST_F(GoldenTest, CombinedStockAndSalesOfTheMarkedItems) {
  term_.Key(kEnter);  // the reminder about marked items
  Reminder();
  Run("COMBINED");
  ExpectPrinted("combined.txt");
}

TEST_F(GoldenTest, PriceList) {
  Run("PLIST");
  ExpectPrinted("plist.txt");
}

TEST_F(GoldenTest, CatalogueByClass) {
  term_.Key(kEnter);  // the reminder about marked items
  term_.Key(kEnter);  // by class
  Run("CATALOG");
  ExpectPrinted("catalogue_by_class.txt");
}

TEST_F(GoldenTest, ItemRecord) {
  shell::App& app = ReportApp();
  db::WorkArea& inv = app.db.Select(1);
  ASSERT_TRUE(inv.Use("SL1INV").ok());
  ASSERT_TRUE(inv.GoTo(1).ok());
  (*app.routines.Find("PREC"))(app);
  EXPECT_EQ(inv.RecNo(), 1u);
  ExpectPrinted("item_record.txt");
}

}  // namespace
}  // namespace tillora::testing
