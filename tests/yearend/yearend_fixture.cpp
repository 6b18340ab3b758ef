/*
 * Builds the shop that the year-end tests start from and gives them short ways to read its tables,
 * queue answers and start a routine. SetUp writes the inventory first, marks its third record
 * deleted, then writes the class table. AnswerAll only queues keys in the test's terminal; Run
 * starts the routine that consumes them, so a test scripts its keys before calling Run.
 */
#include "yearend_fixture.h"

#include "data/layouts.h"
#include "orders/class_rates.h"
#include "screen/console/key.h"

namespace tillora::testing {

namespace keys = con::keys;
using db::Value;

void YearEndTest::SetUp() {
  // The first item's figures agree: 4 + 25 sold makes 29, and 29 at 2.50 makes 72.50. JANPRO 77
  // and JANLST 99 differ from the 4 that the closing puts in both, so a value left over shows up.
  MakeShop({"SL1"}, {{{"PLU", Text("101")},
                      {"PROD", Text("BLUE WIDGET")},
                      {"SIZE", Text("10MM")},
                      {"CLASS", Text("TOOLS")},
                      {"ONHAND", Num(10)},
                      {"JANACT", Num(4)},
                      {"MARACT", Num(25)},
                      {"JANPRO", Num(77)},
                      {"JANLST", Num(99)},
                      {"WK52", Num(7)},
                      {"WK53", Num(4)},
                      {"YTD1", Num(29)},
                      {"PRICE1", Num(2.5)},
                      {"YTDTOTAL", Num(29)},
                      {"YTDGROSS", Num(72.5)},
                      {"NOTES", Value::Memo("Keep dry")}},
                     {{"PLU", Text("102")},
                      {"PROD", Text("RED GADGET")},
                      {"CLASS", Text("TOYS")},
                      {"MARACT", Num(25)}},
                     {{"PLU", Text("103")},
                      {"PROD", Text("OLD GADGET")},
                      {"CLASS", Text("TOOLS")},
                      {"DECACT", Num(3)},
                      {"YTD1", Num(3)},
                      {"PRICE1", Num(2.5)},
                      {"YTDTOTAL", Num(3)},
                      {"YTDGROSS", Num(7.5)}}});
  MarkDeleted(3);
  db::Workspace ws(*fs_, clock_);
  // GARDEN has no item and TOYS, which has one, no row here. TOOLS stands twice with different
  // rates, so the result tells which row was used: 25 grows to 28 at 10 %, but to 48 at 90 %.
  WriteTable(ws, std::string(orders::kClassTable), *data::LayoutFor("CLASS"),
             {{{{"CLASS", Text("GARDEN")}, {"INC", Num(50)}}},
              {{{"CLASS", Text("TOOLS")}, {"INC", Num(10)}}},
              {{{"CLASS", Text("TOOLS")}, {"INC", Num(90)}}}});
}

TableRow YearEndTest::Record(const std::string& table, int recno) {
  std::vector<TableRow> rows = Records(table);
  // Zero needs the first test: it would pass the size check and then index before the first row.
  if (recno < 1 || static_cast<size_t>(recno) > rows.size()) {
    ADD_FAILURE() << table << " has no record " << recno;
    return {};
  }
  return rows[recno - 1];
}

Value YearEndTest::Field(const std::string& table, int recno, const std::string& field) {
  TableRow row = Record(table, recno);
  auto it = row.fields.find(field);
  if (it == row.fields.end()) {
    ADD_FAILURE() << table << " has no field " << field;
    return Value();
  }
  return it->second;
}

void YearEndTest::MarkDeleted(int recno) {
  db::Workspace ws(*fs_, clock_);
  db::WorkArea& inv = ws.Select(1);
  // A failed assertion leaves only this function; SetUp carries on.
  ASSERT_TRUE(inv.Use("SL1INV", {"SL1NAME", "SL1CODE", "SL1ALPHA"}).ok());
  ASSERT_TRUE(inv.GoTo(recno).ok());
  ASSERT_TRUE(inv.Delete().ok());
  ASSERT_TRUE(inv.Close().ok());
}

void YearEndTest::AnswerAll(const std::string& digits, bool report, bool overwrite) {
  term_.Key(keys::kEnter);                 // backed up
  term_.Type(digits).Key(keys::kEnter);    // the year
  term_.Key(keys::kEnter);                 // it is correct
  // Asked only when the year's summary exists; otherwise this Enter would answer the report
  // question and shift every later key.
  if (overwrite) term_.Key(keys::kEnter);  // overwrite the summary
  if (report) {
    term_.Key(keys::kEnter).Key(keys::kEnter);  // the final report, on compressed print
  } else {
    term_.Key(keys::kEscape);
  }
  // The classes' percentages as they are: F10, which a printing report does
  // not take for the Escape that cancels it.
  term_.Key(keys::kF10);
  term_.Key(keys::kEnter);  // proceed
}

void YearEndTest::Run(const std::string& routine) {
  shell::App& app = AppAt("SL1");
  ASSERT_TRUE(app.printer.SetPort(port_).ok());
  const shell::Routine* r = app.routines.Find(routine);
  ASSERT_NE(r, nullptr) << routine;
  (*r)(app);
}

}  // namespace tillora::testing
