// The class table: brought into line with the inventory's classes, its
// growth factors, and the percentages edited in SCAN2 through P_INC.
#include "orders/class_rates.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/mkdbf.h"
#include "order_fixture.h"
#include "orders/class_increase.h"
#include "orders/order_file_name.h"
#include "screen/console/key.h"

namespace tillora::testing {
namespace {

namespace keys = con::keys;
using db::Value;

class ClassRatesTest : public OrderTest {
 protected:
  void SetUp() override {
    MakeShop({"SL1"}, {{{"PLU", Text("101")}, {"CLASS", Text("TOOLS")}},
                       {{"PLU", Text("102")}, {"CLASS", Text("PAINT")}},
                       {{"PLU", Text("103")}, {"CLASS", Text("GONE")}},
                       {{"PLU", Text("104")}, {"CLASS", Text("TOOLS")}},
                       {{"PLU", Text("105")}}});
    db::Workspace ws(*fs_, clock_);
    db::WorkArea& inv = ws.Select(1);
    ASSERT_TRUE(inv.Use("SL1INV").ok());
    ASSERT_TRUE(inv.GoTo(3).ok());
    ASSERT_TRUE(inv.Delete().ok());  // GONE's only item, marked deleted
    ASSERT_TRUE(inv.Close().ok());
    ASSERT_TRUE(data::MKDBF(ws, "CLASS", "CLASS.DBF").ok());
    for (auto [cls, inc] : {std::pair<const char*, double>{"OLD", 5}, {"TOOLS", 10}, {"", 7}}) {
      AppendRecord(ws, "CLASS.DBF", {{"CLASS", Text(cls)}, {"INC", Num(inc)}});
    }
  }

  std::vector<std::pair<std::string, double>> Classes() {
    std::vector<std::pair<std::string, double>> rows;
    for (const TableRow& row : Records("CLASS.DBF")) {
      rows.emplace_back(row.fields.at("CLASS").text(), row.fields.at("INC").number());
    }
    return rows;
  }
};

TEST_F(ClassRatesTest, TheRefreshAddsNewClassesAtTheEndAndRemovesThoseNoLongerUsed) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& inv = ws.Select(1);
  db::WorkArea& classes = ws.Select(2);
  ASSERT_TRUE(inv.Use("SL1INV").ok());
  ASSERT_TRUE(classes.Use("CLASS.DBF").ok());
  ASSERT_TRUE(orders::RefreshClassTable(classes, inv).ok());
  ASSERT_TRUE(ws.CloseAll().ok());
  std::vector<std::pair<std::string, double>> want = {{"TOOLS        ", 10}, {"PAINT        ", 0}};
  EXPECT_EQ(Classes(), want);
}

TEST_F(ClassRatesTest, TheFactorOfAClassIsItsFirstRowsPercent) {
  db::Workspace ws(*fs_, clock_);
  AppendRecord(ws, "CLASS.DBF", {{"CLASS", Text("TOOLS")}, {"INC", Num(50)}});
  db::WorkArea& classes = ws.Select(1);
  ASSERT_TRUE(classes.Use("CLASS.DBF").ok());
  Result<orders::ClassRates> rates = orders::ClassRates::Read(classes);
  ASSERT_TRUE(rates.ok());
  EXPECT_DOUBLE_EQ(rates->Factor("TOOLS"), 1.1);
  EXPECT_DOUBLE_EQ(rates->Factor("TOOLS        "), 1.1);
  EXPECT_DOUBLE_EQ(rates->Factor("OLD"), 1.05);
  EXPECT_DOUBLE_EQ(rates->Factor("TOOL"), 1);  // the whole value is compared
  EXPECT_DOUBLE_EQ(rates->Factor(""), 1);      // a blank class, whatever a row says
  EXPECT_DOUBLE_EQ(rates->Factor("NONE"), 1);
}

TEST_F(ClassRatesTest, PIncRefreshesThenLetsThePercentagesBeTyped) {
  term_.Idle().Snap();
  term_.Type("15").Nav(keys::kDown);                    // TOOLS; Down ends the entry and moves
  term_.Type("3").Key(keys::kEnter);                    // PAINT: Enter stays on the row
  term_.Nav(keys::kRight).Type("9").Key(keys::kEnter);  // no column moves: PAINT again
  term_.Key(keys::kF10);
  RunWith([](shell::App& app) { orders::P_INC(app); });
  EXPECT_NE(SnapRow(0, 1).find(" Only The PERCENT INCREASE Field Can Be Changed (% INC) "),
            std::string::npos);
  EXPECT_EQ(SnapRow(0, 3).rfind("│% INC │ CLASS", 0), 0u);
  EXPECT_EQ(SnapRow(0, 24).rfind(" F1Help   F10Exit   ↑↓", 0), 0u);
  std::vector<std::pair<std::string, double>> want = {{"TOOLS        ", 15}, {"PAINT        ", 9}};
  EXPECT_EQ(Classes(), want);
  EXPECT_EQ(app_->db.FreeArea(), 1);  // every table closed
}

TEST_F(ClassRatesTest, AMissingClassTableIsCreated) {
  std::filesystem::remove(dir_.file("CLASS.DBF"));
  term_.Key(keys::kF10);
  RunWith([](shell::App& app) { orders::P_INC(app); });
  EXPECT_EQ(Classes().size(), 2u);
}

// A class table from another tool with the percentages as text: the class
// screen says so and changes nothing, where reading it would have given every
// class 0 and the refresh would have failed half-way.
TEST_F(ClassRatesTest, AClassTableWithPercentagesAsTextIsRefusedByName) {
  db::Workspace ws(*fs_, clock_);
  WriteTable(
      ws, "CLASS.DBF",
      {{"CLASS", db::FieldType::kCharacter, 13, 0}, {"INC", db::FieldType::kCharacter, 3, 0}},
      {{{{"CLASS", Text("TOOLS")}, {"INC", Text("10")}}}});
  term_.Snap();
  RunWith([](shell::App& app) { orders::P_INC(app); });
  EXPECT_TRUE(SnapHas(0, "CLASS.DBF: field INC is missing or of another"));
  std::vector<TableRow> rows = Records("CLASS.DBF");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields.at("CLASS").text(), "TOOLS        ");
  EXPECT_EQ(rows[0].fields.at("INC").text(), "10 ");
}

TEST(OrderFileNameTest, LettersDigitsAndDashesOfTheSupplierThenTheDay) {
  const Date may17 = Date::FromYmd(1993, 5, 17);
  struct Case {
    const char* supplier;
    int month;
    const char* want;
  } cases[] = {
      {"A&B Tools", 0, "AB0517.SL1"},  // the blank and the ampersand dropped
      {"", 0, "ALL-0517.SL1"},
      {"", 1, "ALL-Jan.SL1"},
      {"", 9, "ALL-Sep.SL1"},
      {"Acme Supply", 12, "ACME-DEC.SL1"},
      {"ab", 0, "AB0517.SL1"},
      {"../../etc/passwd", 0, "0517.SL1"},  // nothing of it leads anywhere
      {"C:\\X", 3, "CX-MAR.SL1"},
      {"x-y*z", 0, "X-Y0517.SL1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orders::OrderFileName(c.supplier, c.month, may17, "SL1"), c.want)
        << "\"" << c.supplier << "\" month " << c.month;
  }
}

}  // namespace
}  // namespace tillora::testing
