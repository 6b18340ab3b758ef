// The inventory report's questions, the locations it reads, and its work
// table, which no way out of the report leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/location_records.h"
#include "report_fixture.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

using con::keys::kEnter;
using con::keys::kEscape;

class InventoryReportTest : public ReportTest {};

TEST_F(InventoryReportTest, WithOneLocationOnlyTheListingIsAsked) {
  MakeShop({"SL1"}, 2);
  term_.Snap().Key(kEnter).Key(kEnter);  // by class; the reminder
  Run("ONHAND");
  EXPECT_TRUE(SnapHas(0, "Do You Want The Report Listed By Product Class ?"));
  EXPECT_FALSE(SnapHas(0, "All Locations"));
  EXPECT_NE(Printed().find("INVENTORY REPORT FOR LOCATION SL1 ON DECEMBER 20, 2026"),
            std::string::npos);
  EXPECT_EQ(term_.pending(), 0u);
}

TEST_F(InventoryReportTest, TheLocationQuestionsTakeEscapeAsTheirSecondAnswer) {
  MakeReportShop();
  term_.Snap().Key(kEscape);  // all locations
  term_.Snap().Key(kEscape);  // shown per location
  term_.Key(kEnter).Key(kEnter);
  Run("ONHAND");
  EXPECT_TRUE(SnapHas(0, "Report The Current Location Or All Locations ?"));
  EXPECT_TRUE(SnapHas(0, " Current Location "));
  EXPECT_TRUE(SnapHas(1, "Combine Figures Or Show For Each Location ?"));
  EXPECT_TRUE(SnapHas(1, " Show Location "));
  std::string printed = Printed();
  EXPECT_NE(printed.find("INVENTORY REPORT FOR ALL LOCATIONS"), std::string::npos);
  EXPECT_NE(printed.find("ONHAND     LOC\r\n"), std::string::npos);
  EXPECT_NE(printed.find("TOTAL ITEMS: 7\r\n"), std::string::npos);
  EXPECT_FALSE(FileExists("TEMP.DBF"));
}

TEST_F(InventoryReportTest, EscapeAtTheListingQuestionEndsTheReport) {
  MakeReportShop();
  term_.Key(kEnter).Key(kEscape);
  Run("ONHAND");
  EXPECT_FALSE(FileExists("printer.prn"));
  EXPECT_EQ(term_.pending(), 0u);
}

// A location whose inventory is missing is named and left out; the others
// are reported.
TEST_F(InventoryReportTest, AMissingInventoryIsNamedAndLeftOut) {
  MakeReportShop();
  {
    db::Workspace ws(*fs_, clock_);
    ASSERT_TRUE(data::AddLocationRecord(ws, "SL3").ok());
  }
  Second();           // all locations
  Second();           // per location
  Second();           // not by class
  term_.Key(kEnter);  // the reminder
  term_.Snap().Key(kEnter);
  Run("ONHAND");
  EXPECT_TRUE(SnapHas(0, "Data File For Locaction"));
  EXPECT_TRUE(SnapHas(0, "SL3INV Not Found"));
  EXPECT_EQ(term_.pending(), 0u);
  std::string printed = Printed();
  EXPECT_NE(printed.find("TOTAL ITEMS: 7\r\n"), std::string::npos);
  EXPECT_FALSE(FileExists("TEMP.DBF"));
}

TEST_F(InventoryReportTest, AnUnreadableInventoryIsNamedAndLeftOut) {
  MakeReportShop();
  WriteFileBytes(dir_.file("SL2INV.DBF"), "damaged");
  Second();
  Second();
  Second();
  term_.Key(kEnter);
  term_.Snap().Key(kEnter);
  Run("ONHAND");
  EXPECT_TRUE(SnapHas(0, "The Stock Of SL2 Is Left Out"));
  EXPECT_TRUE(SnapHas(0, "SL2INV"));
  std::string printed = Printed();
  EXPECT_NE(printed.find("TOTAL ITEMS: 4\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("SL2\r\n"), std::string::npos);
  EXPECT_TRUE(printed.ends_with("\f"));
}

// The work table goes on every way out: the end, Escape while printing, and
// a failure.
TEST_F(InventoryReportTest, TheWorkTableIsRemovedOnEveryWayOut) {
  MakeReportShop();
  struct Case {
    const char* name;
    bool cancel;
    double onhand;  // SL2's hammer; 999999 makes the combined figure too large
    bool totals;    // printed to the end
  } cases[] = {{"completed", false, 3, true},
               {"cancelled", true, 3, false},
               {"failed", false, 999999, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      db::Workspace ws(*fs_, clock_);
      db::WorkArea& inv = ws.Select(1);
      ASSERT_TRUE(inv.Use("SL2INV").ok());
      ASSERT_TRUE(inv.GoTo(2).ok());
      ASSERT_TRUE(inv.Put("ONHAND", db::Value::Number(c.onhand)).ok());
      ASSERT_TRUE(inv.Close().ok());
    }
    std::filesystem::remove(port_);
    Second();           // all locations
    term_.Key(kEnter);  // combined
    Second();           // not by class
    term_.Key(kEnter);  // the reminder
    if (c.cancel) term_.Key(kEscape);
    Run("ONHAND");
    EXPECT_FALSE(FileExists("TEMP.DBF"));
    EXPECT_FALSE(FileExists("TEMPLOC.DBF"));
    std::string printed = Printed();
    EXPECT_EQ(printed.find("TOTAL ITEMS") != std::string::npos, c.totals);
    EXPECT_EQ(printed.ends_with("PRINTOUT CANCELLED BY USER\f"), c.cancel);
  }
}

}  // namespace
}  // namespace tillora::testing
