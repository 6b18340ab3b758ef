/*
 * Pins the record layouts of the tables: which fields each kind has, in which order, and with what
 * type, width and decimals. The inventory record is spelled out in full and compared field by
 * field. The helpers that turn a month or week into a position or a field name are then checked
 * against that same layout, because a field moved or inserted there shifts every position after
 * it. For the other kinds the tests check the field counts and a selection of fields.
 */
#include "data/layouts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tillora::data {
namespace {

using db::FieldDef;
using db::FieldType;

// Short names keep the tables below readable; each entry is name, type, width, decimals. The width
// of a number includes its decimal point, so N, 7, 2 holds at most 9999.99.
constexpr FieldType C = FieldType::kCharacter;
constexpr FieldType N = FieldType::kNumeric;
constexpr FieldType D = FieldType::kDate;
constexpr FieldType L = FieldType::kLogical;
constexpr FieldType M = FieldType::kMemo;

// The inventory record, field by field as the shop's file format lays it out.
std::vector<FieldDef> ExpectedInventory() {
  // These 15 fields come first, so LASTUPD is number 10 and the first projected month number 16.
  std::vector<FieldDef> f = {
      {"PROD", C, 30, 0},    {"PLU", C, 10, 0},     {"CLASS", C, 13, 0},    {"SIZE", C, 6, 0},
      {"PKG", N, 4, 0},      {"UNITCOST", N, 7, 2}, {"UNITPRICE", N, 7, 2}, {"BASTOCK", N, 6, 0},
      {"ONHAND", N, 6, 0},   {"LASTUPD", D, 8, 0},  {"ONORDER", N, 6, 0},   {"ORDATE", D, 8, 0},
      {"LASTSHIP", D, 8, 0}, {"BKORDER", N, 6, 0},  {"BKRECV", D, 8, 0},
  };
  // September is SEPRO, with a single P, while the other months add PRO to their three letters.
  // Code that builds the name from the month must treat it apart.
  for (const char* name : {"JANPRO", "FEBPRO", "MARPRO", "APRPRO", "MAYPRO", "JUNPRO", "JULPRO",
                           "AUGPRO", "SEPRO", "OCTPRO", "NOVPRO", "DECPRO"}) {
    f.push_back({name, N, 6, 0});
  }
  // Fields 28 to 39. September is regular here: SEPACT.
  for (const char* name : {"JANACT", "FEBACT", "MARACT", "APRACT", "MAYACT", "JUNACT", "JULACT",
                           "AUGACT", "SEPACT", "OCTACT", "NOVACT", "DECACT"}) {
    f.push_back({name, N, 6, 0});
  }
  // Fields 40 to 48, between the two runs of months.
  f.insert(f.end(), {{"YTD1", N, 6, 0},
                     {"PRICE1", N, 7, 2},
                     {"YTD2", N, 6, 0},
                     {"PRICE2", N, 7, 2},
                     {"YTD3", N, 6, 0},
                     {"PRICE3", N, 7, 2},
                     {"YTDTOTAL", N, 7, 0},
                     {"YTDGROSS", N, 10, 2},
                     {"PRTFLAG", L, 1, 0}});
  // Fields 49 to 60, again one per month in calendar order.
  for (const char* name : {"JANLST", "FEBLST", "MARLST", "APRLST", "MAYLST", "JUNLST", "JULLST",
                           "AUGLST", "SEPLST", "OCTLST", "NOVLST", "DECLST"}) {
    f.push_back({name, N, 6, 0});
  }
  f.insert(f.end(),
           {{"STOCKAD", N, 6, 0}, {"RECVD", N, 6, 0}, {"SUPPLIER", C, 22, 0}, {"NOTES", M, 10, 0}});
  // 53 weeks in a row, WK1 at 65 to WK53 at 117, so a week's position can be had by adding to a
  // fixed start.
  for (int week = 1; week <= 53; ++week) f.push_back({"WK" + std::to_string(week), N, 5, 0});
  // The last six bring the total to 123: 15 + 12 + 12 + 9 + 12 + 4 + 53 + 6. YTD4 and PRICE4 stand
  // here, far from YTD1 to YTD3.
  f.insert(f.end(), {{"YTD4", N, 6, 0},
                     {"PRICE4", N, 7, 2},
                     {"ROP", N, 6, 0},
                     {"ROQ", N, 6, 0},
                     {"ADJCOST", N, 7, 2},
                     {"TAXABLE", L, 1, 0}});
  return f;
}

TEST(LayoutsTest, InventoryIsTheShopsRecordFieldByField) {
  const db::Layout* inv = LayoutFor("INV");
  ASSERT_NE(inv, nullptr);
  std::vector<FieldDef> expected = ExpectedInventory();
  // Checks the hand-written list itself first. The sizes must agree before the loop indexes both
  // with the same i.
  ASSERT_EQ(expected.size(), 123u);
  ASSERT_EQ(inv->size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*inv)[i], expected[i]) << "field " << i + 1 << " " << expected[i].name;
  }
}

// 1-based position of `name`, 0 when the layout has none.
int PositionOf(const db::Layout& layout, const std::string& name) {
  for (size_t i = 0; i < layout.size(); ++i) {
    // Index 9 gives position 10, which leaves 0 free to mean not found.
    if (layout[i].name == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

TEST(LayoutsTest, RoutinesFindInventoryFieldsByTheirPositions) {
  const db::Layout& inv = *LayoutFor("INV");
  EXPECT_EQ(inv.size(), static_cast<size_t>(kInvFieldCount));
  // Finds the field by name and compares its place with the constant, so a constant left behind
  // after a layout change fails here.
  EXPECT_EQ(PositionOf(inv, "LASTUPD"), kInvLastUpdPos);
  const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int m = 1; m <= 12; ++m) {
    std::string month = months[m - 1];
    EXPECT_EQ(PositionOf(inv, month + "ACT"), InvMonthPos(m)) << month;
    EXPECT_EQ(PositionOf(inv, month + "LST"), InvLastYearPos(m)) << month;
    // Only the projected field needs the September exception; SEPACT and SEPLST follow the rule.
    EXPECT_EQ(PositionOf(inv, m == 9 ? "SEPRO" : month + "PRO"), InvProjectedPos(m)) << month;
  }
  for (int week = 1; week <= 53; ++week) {
    EXPECT_EQ(PositionOf(inv, "WK" + std::to_string(week)), InvWeekPos(week)) << week;
  }
  // Positions count from 1 and the vector from 0, hence the - 1.
  EXPECT_EQ((*LayoutFor("CLIENT"))[kClientPcodePos - 1].name, "PCODE");
  EXPECT_EQ((*LayoutFor("TILLOC"))[kLocLine1Pos - 1].name, "LOCLINE1");
}

TEST(LayoutsTest, MonthAndWeekFieldNamesComeFromTheInventoryLayout) {
  const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int m = 1; m <= 12; ++m) {
    std::string month = months[m - 1];
    EXPECT_EQ(InvMonthField(m), month + "ACT");
    EXPECT_EQ(InvLastYearField(m), month + "LST");
    // The name comes from the layout, so month 9 gives SEPRO and not a composed SEPPRO.
    EXPECT_EQ(InvProjectedField(m), m == 9 ? "SEPRO" : month + "PRO");
  }
  for (int week = 1; week <= 53; ++week) EXPECT_EQ(InvWeekField(week), "WK" + std::to_string(week));
  EXPECT_EQ(InvFieldName(1), "PROD");
  EXPECT_EQ(InvFieldName(kInvFieldCount), "TAXABLE");
  // Month 13 must not run on into the next field of the record: after DECPRO comes JANACT, after
  // DECACT comes YTD1, and after DECLST comes STOCKAD. In the same way month 0 must not give the
  // field before January.
  for (int outside : {0, 13, -1}) {
    EXPECT_EQ(InvMonthField(outside), "") << outside;
    EXPECT_EQ(InvProjectedField(outside), "") << outside;
    EXPECT_EQ(InvLastYearField(outside), "") << outside;
  }
  // The field just before WK1 is NOTES, which must not pass for a week.
  EXPECT_EQ(InvWeekField(0), "");
  EXPECT_EQ(InvWeekField(54), "");  // would be YTD4
  EXPECT_EQ(InvFieldName(kInvFieldCount + 1), "");
}

TEST(LayoutsTest, EveryKindHasItsFieldCountAndKindsIgnoreCase) {
  struct Case {
    const char* kind;
    size_t fields;
  } cases[] = {{"INV", 123},  {"TILLOC", 27},  {"CFG", 7},     {"CLASS", 2},
               {"ORDER", 24}, {"YRSTRUC", 18}, {"ZREPORT", 7}, {"CLIENT", 18},
               {"HELP", 7},   {"TEMP", 10},    {"inv", 123},   {"Tilloc", 27}};
  for (const Case& c : cases) {
    const db::Layout* layout = LayoutFor(c.kind);
    ASSERT_NE(layout, nullptr) << c.kind;
    EXPECT_EQ(layout->size(), c.fields) << c.kind;
  }
  // The whole kind must match: INVENTORY begins with INV but is no kind. An unknown kind gives a
  // null pointer, which callers have to test before use.
  EXPECT_EQ(LayoutFor("INVENTORY"), nullptr);
  EXPECT_EQ(LayoutFor(""), nullptr);
  EXPECT_EQ(LayoutFor("SUPPL"), nullptr);
}

TEST(LayoutsTest, FieldsOfTheOtherTables) {
  // A field name does not settle its shape across tables or within one: SIZE is 13 wide in ZREPORT
  // but 6 in INV, and CHARGE1 has two decimals where CHARGE2 has three.
  struct Case {
    const char* kind;
    // Counted from 1, as in the position constants.
    int pos;
    FieldDef field;
  } cases[] = {
      {"TILLOC", 1, {"LOC", C, 3, 0}},
      {"TILLOC", 6, {"LOCLINE5", C, 70, 0}},
      {"TILLOC", 7, {"LOCLINEPOS", L, 1, 0}},
      {"TILLOC", 10, {"TAX1", N, 6, 3}},
      {"TILLOC", 13, {"CHARGE1NAM", C, 20, 0}},
      {"TILLOC", 14, {"CHARGE1", N, 7, 2}},
      {"TILLOC", 15, {"CHARGE2NAM", C, 20, 0}},
      {"TILLOC", 16, {"CHARGE2", N, 6, 3}},
      {"TILLOC", 18, {"PRTYPE", N, 1, 0}},
      {"TILLOC", 22, {"INVOICE", N, 10, 0}},
      {"TILLOC", 26, {"TC", C, 4, 0}},
      {"TILLOC", 27, {"COPIES", N, 1, 0}},
      {"CFG", 1, {"USERNAM", C, 10, 0}},
      {"CFG", 2, {"P_WORD", C, 10, 0}},
      {"CFG", 3, {"PRV", N, 1, 0}},
      {"CFG", 4, {"ACTIVE", L, 1, 0}},
      {"CFG", 6, {"SORTBY", C, 20, 0}},
      {"CFG", 7, {"LOC", C, 3, 0}},
      {"CLASS", 1, {"CLASS", C, 13, 0}},
      {"CLASS", 2, {"INC", N, 3, 0}},
      {"ORDER", 1, {"ORDQTY", N, 6, 0}},
      {"ORDER", 7, {"ORDERCOST", N, 8, 2}},
      {"ORDER", 13, {"ORMON", C, 9, 0}},
      {"ORDER", 15, {"HALF", N, 1, 0}},
      {"ORDER", 21, {"WASREAD", D, 8, 0}},
      {"ORDER", 24, {"ROQ", N, 6, 0}},
      {"YRSTRUC", 4, {"JANACT", N, 6, 0}},
      {"YRSTRUC", 15, {"DECACT", N, 6, 0}},
      {"YRSTRUC", 17, {"YTDGROSS", N, 10, 2}},
      {"YRSTRUC", 18, {"AVPRICE", N, 7, 2}},
      {"ZREPORT", 2, {"SELLPRICE", N, 7, 2}},
      {"ZREPORT", 6, {"SIZE", C, 13, 0}},
      {"ZREPORT", 7, {"SELLTOTAL", N, 10, 2}},
      {"CLIENT", 1, {"PR", L, 1, 0}},
      {"CLIENT", 4, {"LNAME", C, 16, 0}},
      {"CLIENT", 14, {"LMAIL", D, 8, 0}},
      {"CLIENT", 15, {"NOTES", M, 10, 0}},
      {"CLIENT", 18, {"UDF", C, 28, 0}},
      {"HELP", 1, {"H_MOD", C, 10, 0}},
      {"HELP", 2, {"H_VAR", C, 10, 0}},
      {"HELP", 3, {"HW_T", N, 2, 0}},
      {"HELP", 6, {"HW_R", N, 2, 0}},
      {"HELP", 7, {"H_MEMO", M, 10, 0}},
      {"TEMP", 1, {"PROD", C, 30, 0}},
      {"TEMP", 8, {"ADJCOST", N, 7, 2}},
      {"TEMP", 10, {"LOC", C, 3, 0}},
  };
  for (const Case& c : cases) {
    const db::Layout* layout = LayoutFor(c.kind);
    ASSERT_NE(layout, nullptr) << c.kind;
    // Guards the index below: without it, a layout that lost fields would be read past its end.
    ASSERT_LE(static_cast<size_t>(c.pos), layout->size()) << c.kind;
    EXPECT_EQ((*layout)[c.pos - 1], c.field) << c.kind << " field " << c.pos;
  }
}

}  // namespace
}  // namespace tillora::data
