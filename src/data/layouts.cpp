/*
 * Builds each table's field list in code and hands it out by kind name, ignoring case. The lists
 * are made together on the first look-up and then stay unchanged for the rest of the run, so the
 * pointers and references given out remain valid. The inventory name functions turn a month or
 * week into a position and read the name from the same list, so the position formulas in layouts.h
 * and the order of fields in Inventory() must change together.
 */
#include "data/layouts.h"

#include <string>
#include <vector>

#include "data/ascii_case.h"

namespace tillora::data {
namespace {

using db::FieldDef;
using db::FieldType;
using db::Layout;

FieldDef C(std::string name, int width) {
  return {std::move(name), FieldType::kCharacter, width, 0};
}
// The width counts the decimal point and a sign as well: width 7 with 2 decimals holds at most
// 9999.99.
FieldDef N(std::string name, int width, int decimals = 0) {
  return {std::move(name), FieldType::kNumeric, width, decimals};
}
FieldDef D(std::string name) {
  return {std::move(name), FieldType::kDate, 8, 0};
}
FieldDef L(std::string name) {
  return {std::move(name), FieldType::kLogical, 1, 0};
}
// The 10 bytes in the record hold the memo's block number; the text itself is in the memo file.
FieldDef M(std::string name) {
  return {std::move(name), FieldType::kMemo, 10, 0};
}

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Twelve N 6 month fields: prefix + suffix, except that September's projected
// field is spelled SEPRO.
void AddMonths(Layout& layout, const std::string& suffix) {
  for (const char* month : kMonths) {
    std::string name = std::string(month) + suffix;
    if (name == "SEPPRO") name = "SEPRO";
    layout.push_back(N(name, 6));
  }
}

// The order here decides the positions. The first 15 fields put JANPRO at 16 and JANACT at 28,
// then the nine fields from YTD1 to PRTFLAG put JANLST at 49, and STOCKAD to NOTES put WK1 at 65.
// With WK53 at 117 and six more fields the count is 123, which is kInvFieldCount. A field added
// anywhere but at the end shifts all that follow it.
Layout Inventory() {
  Layout l = {C("PROD", 30),  C("PLU", 10),        C("CLASS", 13),       C("SIZE", 6),
              N("PKG", 4),    N("UNITCOST", 7, 2), N("UNITPRICE", 7, 2), N("BASTOCK", 6),
              N("ONHAND", 6), D("LASTUPD"),        N("ONORDER", 6),      D("ORDATE"),
              D("LASTSHIP"),  N("BKORDER", 6),     D("BKRECV")};
  AddMonths(l, "PRO");
  AddMonths(l, "ACT");
  for (int i = 1; i <= 3; ++i) {
    l.push_back(N("YTD" + std::to_string(i), 6));
    l.push_back(N("PRICE" + std::to_string(i), 7, 2));
  }
  l.push_back(N("YTDTOTAL", 7));
  l.push_back(N("YTDGROSS", 10, 2));
  l.push_back(L("PRTFLAG"));
  AddMonths(l, "LST");
  l.push_back(N("STOCKAD", 6));
  l.push_back(N("RECVD", 6));
  l.push_back(C("SUPPLIER", 22));
  l.push_back(M("NOTES"));
  for (int week = 1; week <= kInvWeeks; ++week) l.push_back(N("WK" + std::to_string(week), 5));
  l.insert(l.end(), {N("YTD4", 6), N("PRICE4", 7, 2), N("ROP", 6), N("ROQ", 6), N("ADJCOST", 7, 2),
                     L("TAXABLE")});
  return l;
}

// LOC must stay the only field before LOCLINE1, which kLocLine1Pos expects at position 2.
Layout LocationList() {
  Layout l = {C("LOC", 3)};
  for (int i = 1; i <= 5; ++i) l.push_back(C("LOCLINE" + std::to_string(i), 70));
  l.insert(l.end(),
           {L("LOCLINEPOS"), N("STARTLINE", 2), C("TAX1NAME", 20), N("TAX1", 6, 3),
            C("TAX2NAME", 20), N("TAX2", 6, 3),
            // CHARGE1NAME and CHARGE2NAME, cut to the 10 characters
            // a field name can have.
            C("CHARGE1NAM", 20), N("CHARGE1", 7, 2), C("CHARGE2NAM", 20), N("CHARGE2", 6, 3),
            L("CDATA"), N("PRTYPE", 1), C("LOCMSG", 70), L("STORENAME"), L("EXITOT"),
            N("INVOICE", 10), L("ED_ENABLE"), L("PE"), L("OPTIONAL"), C("TC", 4), N("COPIES", 1)});
  return l;
}

Layout Config() {
  return {C("USERNAM", 10), C("P_WORD", 10), N("PRV", 1), L("ACTIVE"),
          L("COLMONITOR"),  C("SORTBY", 20), C("LOC", 3)};
}

Layout Class() {
  return {C("CLASS", 13), N("INC", 3)};
}

Layout Order() {
  return {N("ORDQTY", 6),  C("PLU", 10),        C("PROD", 30),        C("SIZE", 6),
          N("PKG", 4),     N("UNITCOST", 7, 2), N("ORDERCOST", 8, 2), N("BASTOCK", 6),
          N("ONHAND", 6),  N("AVSALE", 6),      D("LASTSHIP"),        N("BKORDER", 6),
          C("ORMON", 9),   C("CLASS", 13),      N("HALF", 1),         N("RECVD", 6),
          N("ONORDER", 6), N("LASTYR", 6),      N("OQITEMS", 6),      C("SUPPLIER", 22),
          D("WASREAD"),    D("SREAD"),          N("ROP", 6),          N("ROQ", 6)};
}

// The month fields have the inventory's names but stand at 4 to 15 here, so InvMonthPos does not
// apply to this table.
Layout YearSummary() {
  Layout l = {C("PROD", 30), C("PLU", 10), C("SIZE", 6)};
  AddMonths(l, "ACT");
  l.insert(l.end(), {N("YTDTOTAL", 7), N("YTDGROSS", 10, 2), N("AVPRICE", 7, 2)});
  return l;
}

// SIZE is 13 wide here and 6 in the inventory, so a text from this table may not fit there.
Layout RegisterImport() {
  return {C("PLU", 10),  N("SELLPRICE", 7, 2), N("QTYSOLD", 6),      C("CLASS", 13),
          C("PROD", 30), C("SIZE", 13),        N("SELLTOTAL", 10, 2)};
}

// PCODE has to stay the tenth field, as kClientPcodePos says.
Layout Client() {
  return {L("PR"),          C("PRE", 3),    C("FNAME", 9), C("LNAME", 16), C("TITLE", 29),
          C("COMPANY", 30), C("ADDR", 30),  C("CITY", 15), C("PROV", 4),   C("PCODE", 10),
          C("CO", 9),       C("PHONE", 13), C("EXT", 4),   D("LMAIL"),     M("NOTES"),
          C("FAX", 13),     C("HOME", 13),  C("UDF", 28)};
}

Layout Help() {
  return {C("H_MOD", 10), C("H_VAR", 10), N("HW_T", 2), N("HW_L", 2),
          N("HW_B", 2),   N("HW_R", 2),   M("H_MEMO")};
}

// The fields have the same names, types and widths as in the inventory, with the location code
// added at the end.
Layout InventoryReportWork() {
  return {C("PROD", 30),        C("PLU", 10),    C("CLASS", 13),  C("SIZE", 6),
          N("ONHAND", 6),       N("BASTOCK", 6), N("ONORDER", 6), N("ADJCOST", 7, 2),
          N("UNITPRICE", 7, 2), C("LOC", 3)};
}

struct Kind {
  std::string_view name;  // upper case
  Layout layout;
};

const std::vector<Kind>& Kinds() {
  // Built on the first call and only once, even if several threads call at the same time.
  static const std::vector<Kind> kinds = {
      {"INV", Inventory()},
      {"TILLOC", LocationList()},
      {"CFG", Config()},
      {"CLASS", Class()},
      {"ORDER", Order()},
      {"YRSTRUC", YearSummary()},
      {"ZREPORT", RegisterImport()},
      {"CLIENT", Client()},
      {"HELP", Help()},
      {"TEMP", InventoryReportWork()},
  };
  return kinds;
}

}  // namespace

const std::string& InvFieldName(int pos) {
  // The result is a reference, so the empty name must outlive the call as well.
  static const std::string kNone;
  const db::Layout& inv = *LayoutFor("INV");
  return pos >= 1 && pos <= static_cast<int>(inv.size()) ? inv[pos - 1].name : kNone;
}

const std::string& InvMonthField(int m) {
  // The month is tested before the position is worked out, because month 13 would give position
  // 40, a real field (YTD1). Month 3 gives 30, MARACT.
  return InvFieldName(m >= 1 && m <= 12 ? InvMonthPos(m) : 0);
}

const std::string& InvProjectedField(int m) {
  // September gives 15 + 9 = 24, where the list has SEPRO; building the name from month and suffix
  // would miss that spelling.
  return InvFieldName(m >= 1 && m <= 12 ? InvProjectedPos(m) : 0);
}

const std::string& InvLastYearField(int m) {
  return InvFieldName(m >= 1 && m <= 12 ? InvLastYearPos(m) : 0);
}

const std::string& InvWeekField(int n) {
  // Week 53 gives 117, WK53; without the test, week 54 would give YTD4.
  return InvFieldName(n >= 1 && n <= kInvWeeks ? InvWeekPos(n) : 0);
}

const db::Layout* LayoutFor(std::string_view kind) {
  std::string upper = UpperAscii(kind);
  for (const Kind& k : Kinds()) {
    if (upper == k.name) return &k.layout;
  }
  return nullptr;
}

}  // namespace tillora::data
