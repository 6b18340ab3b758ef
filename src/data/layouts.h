// The record layouts of every table the program keeps, and the positions of
// the inventory fields that routines reach by number.
#pragma once

#include <string>
#include <string_view>

#include "data/engine/value.h"

namespace tillora::data {

// The layout named by `kind`, ignoring case: "INV", "TILLOC", "CFG", "CLASS",
// "ORDER", "YRSTRUC", "ZREPORT", "CLIENT", the help table "HELP" and the
// inventory report's work table "TEMP". nullptr for any other kind.
const db::Layout* LayoutFor(std::string_view kind);

// The shared tables in the program's directory.
inline constexpr std::string_view kLocationListFile = "tilloc.dbf";
inline constexpr std::string_view kConfigFile = "tillora.cfg";

// Inventory ("INV"): the field order is part of the file format. A table with
// another field count is an older format and is upgraded.
inline constexpr int kInvFieldCount = 123;
inline constexpr int kInvLastUpdPos = 10;  // LASTUPD
// Month m (1 = January ... 12) of this year's sales JANACT ... DECACT.
constexpr int InvMonthPos(int m) {
  return 27 + m;
}
// Month m of the projected sales JANPRO ... DECPRO.
constexpr int InvProjectedPos(int m) {
  return 15 + m;
}
// Month m of last year's sales JANLST ... DECLST.
constexpr int InvLastYearPos(int m) {
  return 48 + m;
}
// Week n (1 ... 53) of this year's sales WK1 ... WK53.
constexpr int InvWeekPos(int n) {
  return 64 + n;
}
inline constexpr int kInvWeeks = 53;

// The name of inventory field `pos` (1 ... 123); "" for any other number.
const std::string& InvFieldName(int pos);
// The names of month m's fields: "JANACT" ... "DECACT", "JANPRO" ... "DECPRO"
// (September's projection is "SEPRO"), "JANLST" ... "DECLST"; and of week n's
// field, "WK1" ... "WK53". "" for a month outside 1-12 or a week outside 1-53.
const std::string& InvMonthField(int m);
const std::string& InvProjectedField(int m);
const std::string& InvLastYearField(int m);
const std::string& InvWeekField(int n);

// The client table has PCODE where the inventory has LASTUPD; the item look-up
// tells the two tables apart by the name at this position.
inline constexpr int kClientPcodePos = 10;
// Field 2 of the location list is LOCLINE1; in the older format it is not.
inline constexpr int kLocLine1Pos = 2;

}  // namespace tillora::data
